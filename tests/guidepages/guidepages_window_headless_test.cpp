// The guide pages in the main window: which page the commands show and hide, how the pages
// keep or lose their scroll position, where they lie, and that their contents are built when
// first shown.
#include "bevelpanel.h"
#include "helpframe.h"
#include "mainformfixture.h"
#include "modalwatcher.h"
#include "nwcframe.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Serves both as the state a test starts from and as the state it expects. There is no value for
// both pages at once, because showing one page takes the other away.
enum class Shown { None, Help, NWC };
// Each value is one user action that run() carries out. The hide buttons need four values because
// each page has one at the top and one at the bottom.
enum class Event {
    HelpButton,
    AboutNWCButton,
    HelpHideButton,
    HelpHideButton2,
    NWCHideButton,
    NWCHideButton2,
    Options,
    OpenFile,
    Paste,
    Copy,
    Transpose,
    Undo,
    About,
};

// The text becomes part of the data row names, so a new Event needs a case here as well as in
// run(). Without one its rows would be named with a blank.
const char *eventName(Event event)
{
    switch (event) {
    case Event::HelpButton:
        return "Help";
    case Event::AboutNWCButton:
        return "Chords and NWC";
    case Event::HelpHideButton:
        return "help page's top hide button";
    case Event::HelpHideButton2:
        return "help page's bottom hide button";
    case Event::NWCHideButton:
        return "NWC page's top hide button";
    case Event::NWCHideButton2:
        return "NWC page's bottom hide button";
    case Event::Options:
        return "Options";
    case Event::OpenFile:
        return "Open file";
    case Event::Paste:
        return "Paste";
    case Event::Copy:
        return "Copy";
    case Event::Transpose:
        return "Transpose";
    case Event::Undo:
        return "Undo";
    case Event::About:
        return "About";
    }
    return "";
}

const char *shownName(Shown shown)
{
    switch (shown) {
    case Shown::None:
        return "none shown";
    case Shown::Help:
        return "help shown";
    case Shown::NWC:
        return "NWC shown";
    }
    return "";
}

// The captions are compared with QPushButton::text(), which returns the ampersand of the shortcut
// key too, so it has to stand here.
const QString DrawerClosedCaption = QStringLiteral("&Options >>>");
const QString DrawerOpenCaption = QStringLiteral("&Options <<<");
const QString Chords = QStringLiteral("C G/H Am F");

} // namespace

class GuidePagesWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pagesLieOverTheEditor();
    void contentsAreBuiltOnFirstShowing_data();
    void contentsAreBuiltOnFirstShowing();
    void stateTable_data();
    void stateTable();
    void scrollPositions_data();
    void scrollPositions();
    void helpTwiceLeavesTheEditorAsItWas();
    void enterOnAPageNeverTransposes();

private:
    void run(Event event);
    void show(Shown shown);
    // The drawer stands at x = 2 when open and at -175 when closed, out past the left edge. Any
    // other position counts as closed here, which is why stateTable() also compares the exact x.
    bool drawerOpen() const { return m_form->OptionsPanel->x() == 2; }

    MainFormFixture m_window;
    // Set by init() and cleared by cleanup(), so it can be used only while a test runs.
    TMainForm *m_form = nullptr;
};

// Qt Test calls this before every data row, not just once for each test function. Each row
// therefore gets a new window whose pages are unbuilt and unscrolled, and no row depends on
// another. If the QVERIFY fails, the test function is not run.
void GuidePagesWindowTest::init()
{
    m_form = m_window.open();
    QVERIFY(m_form);
    m_form->TextMemo->setPlainText(Chords);
    // The clipboard outlives the window, so it is filled again for each row and Paste has known
    // text to work with.
    QGuiApplication::clipboard()->setText(Chords);
}

void GuidePagesWindowTest::cleanup()
{
    m_window.close();
    m_form = nullptr;
}

// Most events go through click() on the real button, so the connection from button to handler is
// tested too. A disabled button ignores click(), which would show up as an unchanged state.
void GuidePagesWindowTest::run(Event event)
{
    // Answers the open dialog and the About box, which run modally.
    ModalWatcher watcher;
    switch (event) {
    case Event::HelpButton:
        m_form->HelpButton->click();
        break;
    case Event::AboutNWCButton:
        m_form->AboutNWCButton->click();
        break;
    // The elements of a page exist only once it has been shown, so the four hide button events
    // need show() for their page beforehand.
    case Event::HelpHideButton:
        m_form->HelpFrame1->HideButton->click();
        break;
    case Event::HelpHideButton2:
        m_form->HelpFrame1->HideButton2->click();
        break;
    case Event::NWCHideButton:
        m_form->NWCFrame1->HideButton->click();
        break;
    case Event::NWCHideButton2:
        m_form->NWCFrame1->HideButton2->click();
        break;
    case Event::Options:
        m_form->OptionsButton->click();
        break;
    case Event::OpenFile:
        m_form->OpenButton->click();
        break;
    case Event::Paste:
        m_form->PasteButton->click();
        break;
    case Event::Copy:
        m_form->CopyButton->click();
        break;
    case Event::Transpose:
        m_form->TransposeButton->click();
        break;
    case Event::Undo:
        m_form->UndoButtonClick();
        break;
    case Event::About:
        m_form->AboutButton->click();
        break;
    }
}

// Sets up a state by calling the handlers directly. They toggle: calling this for a page already
// in view would hide it, so the page must be hidden first. Shown::None does nothing and does not
// hide a page.
void GuidePagesWindowTest::show(Shown shown)
{
    if (shown == Shown::Help)
        m_form->HelpButtonClick();
    else if (shown == Shown::NWC)
        m_form->AboutNWCButtonClick();
}

void GuidePagesWindowTest::pagesLieOverTheEditor()
{
    // The two pages have different classes, and the braced list needs one element type, hence the
    // casts to the common base.
    for (GuidePage *page : {static_cast<GuidePage *>(m_form->HelpFrame1),
                            static_cast<GuidePage *>(m_form->NWCFrame1)}) {
        QCOMPARE(page->parentWidget(), m_form);
        QCOMPARE(page->geometry(), QRect(121, 57, 664, 404));
        QVERIFY(page->isHidden());
    }
    // Qt stacks sibling widgets in the order of children(), later ones on top. A higher index
    // therefore means nearer to the viewer.
    const QObjectList order = m_form->children();
    const auto place = [&](QObject *area) {
        return order.indexOf(area);
    };
    QVERIFY(place(m_form->MainPanel) < place(m_form->HelpFrame1));
    QVERIFY(place(m_form->HelpFrame1) < place(m_form->NWCFrame1));

    // childAt() passes over hidden widgets and returns the innermost one at the point. In the
    // editor that is normally its viewport rather than TextMemo itself, so both answers are
    // accepted. The same point must then fall inside whichever page is shown.
    const QPoint inEditor = m_form->TextMemo->mapTo(m_form, QPoint(300, 200));
    QVERIFY(m_form->TextMemo->isAncestorOf(m_form->childAt(inEditor))
            || m_form->childAt(inEditor) == m_form->TextMemo);
    m_form->HelpButtonClick();
    QVERIFY(m_form->HelpFrame1->isAncestorOf(m_form->childAt(inEditor)));
    m_form->AboutNWCButtonClick();
    QVERIFY(m_form->NWCFrame1->isAncestorOf(m_form->childAt(inEditor)));
}

void GuidePagesWindowTest::contentsAreBuiltOnFirstShowing_data()
{
    QTest::addColumn<Shown>("page");
    QTest::newRow("help") << Shown::Help;
    QTest::newRow("NWC") << Shown::NWC;
}

void GuidePagesWindowTest::contentsAreBuiltOnFirstShowing()
{
    QFETCH(Shown, page);
    // One arm is cast because pointers to two different page classes have no common type for the
    // conditional operator.
    GuidePage *guide =
        page == Shown::Help ? static_cast<GuidePage *>(m_form->HelpFrame1) : m_form->NWCFrame1;
    GuidePage *other =
        page == Shown::Help ? static_cast<GuidePage *>(m_form->NWCFrame1) : m_form->HelpFrame1;
    // Only direct children count as elements. The inner parts of an element, such as the viewport
    // of a text box, would otherwise get into the list.
    const auto elements = [](const GuidePage *shown) {
        return shown->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    };
    // The window stands with both pages empty, their scrolling already in place.
    QVERIFY(elements(guide).isEmpty());
    QVERIFY(elements(other).isEmpty());
    QCOMPARE(guide->contentHeight(), page == Shown::Help ? 901 : 1236);

    show(page);
    const QList<QWidget *> built = elements(guide);
    QVERIFY(!built.isEmpty());
    // From the heading at the top to the hide button at the bottom, all of it showing.
    QCOMPARE(built.first()->objectName(), QStringLiteral("Label1"));
    QCOMPARE(built.last()->objectName(), QStringLiteral("HideButton2"));
    // isVisible() also holds for elements scrolled out of view, so the page need not be scrolled
    // to check them all.
    QVERIFY(std::all_of(built.begin(), built.end(),
                        [](const QWidget *element) { return element->isVisible(); }));
    QVERIFY(elements(other).isEmpty());

    // Shown again, or built on request, the page keeps the elements it has.
    m_form->HideGuidePages();
    // The page has to be hidden first, or show() would toggle it off. The lists hold pointers, so
    // elements that were rebuilt or added a second time would make the comparison fail.
    show(page);
    guide->ensureBuilt();
    QCOMPARE(elements(guide), built);
}

void GuidePagesWindowTest::stateTable_data()
{
    QTest::addColumn<Shown>("before");
    QTest::addColumn<bool>("drawerOpenBefore");
    QTest::addColumn<Event>("event");
    QTest::addColumn<Shown>("after");
    QTest::addColumn<bool>("drawerOpenAfter");

    // Builds the row name from the data, for example "none shown, drawer open, Paste", so a
    // failure names its state and event.
    auto row = [](Shown before, bool drawerBefore, Event event, Shown after, bool drawerAfter) {
        QTest::addRow("%s%s, %s", shownName(before), drawerBefore ? ", drawer open" : "",
                      eventName(event))
            << before << drawerBefore << event << after << drawerAfter;
    };

    // The commands that run HideGuidePages first.
    const Event tidying[] = {Event::OpenFile, Event::Paste, Event::Copy, Event::Transpose};

    row(Shown::None, false, Event::HelpButton, Shown::Help, false);
    row(Shown::None, false, Event::AboutNWCButton, Shown::NWC, false);
    row(Shown::None, false, Event::Options, Shown::None, true);
    for (Event event : tidying)
        row(Shown::None, false, event, Shown::None, false);
    row(Shown::None, false, Event::Undo, Shown::None, false);
    row(Shown::None, false, Event::About, Shown::None, false);

    // Showing a page closes the drawer, while Undo and About leave it open. No row starts or ends
    // with a page and the drawer both open.
    row(Shown::None, true, Event::HelpButton, Shown::Help, false);
    row(Shown::None, true, Event::AboutNWCButton, Shown::NWC, false);
    row(Shown::None, true, Event::Options, Shown::None, false);
    for (Event event : tidying)
        row(Shown::None, true, event, Shown::None, false);
    row(Shown::None, true, Event::Undo, Shown::None, true);
    row(Shown::None, true, Event::About, Shown::None, true);

    // A page's own button hides it, the other page's button swaps the two, and Options puts the
    // drawer in its place.
    row(Shown::Help, false, Event::HelpButton, Shown::None, false);
    row(Shown::Help, false, Event::AboutNWCButton, Shown::NWC, false);
    row(Shown::Help, false, Event::HelpHideButton, Shown::None, false);
    row(Shown::Help, false, Event::HelpHideButton2, Shown::None, false);
    row(Shown::Help, false, Event::Options, Shown::None, true);
    for (Event event : tidying)
        row(Shown::Help, false, event, Shown::None, false);
    row(Shown::Help, false, Event::Undo, Shown::Help, false);
    row(Shown::Help, false, Event::About, Shown::Help, false);

    row(Shown::NWC, false, Event::HelpButton, Shown::Help, false);
    row(Shown::NWC, false, Event::AboutNWCButton, Shown::None, false);
    row(Shown::NWC, false, Event::NWCHideButton, Shown::None, false);
    row(Shown::NWC, false, Event::NWCHideButton2, Shown::None, false);
    row(Shown::NWC, false, Event::Options, Shown::None, true);
    for (Event event : tidying)
        row(Shown::NWC, false, event, Shown::None, false);
    row(Shown::NWC, false, Event::Undo, Shown::NWC, false);
    row(Shown::NWC, false, Event::About, Shown::NWC, false);
}

void GuidePagesWindowTest::stateTable()
{
    QFETCH(Shown, before);
    QFETCH(bool, drawerOpenBefore);
    QFETCH(Event, event);
    QFETCH(Shown, after);
    QFETCH(bool, drawerOpenAfter);

    if (drawerOpenBefore)
        m_form->OptionsButtonClick();
    show(before);
    // The starting state is checked before the event, so that a failed setup is not mistaken for a
    // wrong reaction to the event.
    QCOMPARE(drawerOpen(), drawerOpenBefore);
    QCOMPARE(m_form->HelpFrame1->isVisible(), before == Shown::Help);
    QCOMPARE(m_form->NWCFrame1->isVisible(), before == Shown::NWC);

    run(event);

    QCOMPARE(m_form->HelpFrame1->isVisible(), after == Shown::Help);
    QCOMPARE(m_form->NWCFrame1->isVisible(), after == Shown::NWC);
    QCOMPARE(drawerOpen(), drawerOpenAfter);
    QCOMPARE(m_form->OptionsPanel->x(), drawerOpenAfter ? 2 : -175);
    QCOMPARE(m_form->OptionsButton->text(),
             drawerOpenAfter ? DrawerOpenCaption : DrawerClosedCaption);
}

void GuidePagesWindowTest::scrollPositions_data()
{
    QTest::addColumn<Shown>("page");
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("backToTop");

    // All of these hide the page in view, whichever it is. Undo and About are left out because
    // they keep it showing, and scrollPositions() requires it to be hidden.
    const Event common[] = {Event::HelpButton, Event::AboutNWCButton, Event::Options,
                            Event::OpenFile,   Event::Paste,          Event::Copy,
                            Event::Transpose};
    for (Event event : common) {
        QTest::addRow("help, %s", eventName(event)) << Shown::Help << event << false;
        QTest::addRow("NWC, %s", eventName(event)) << Shown::NWC << event << false;
    }
    QTest::newRow("help, top hide button") << Shown::Help << Event::HelpHideButton << false;
    QTest::newRow("help, bottom hide button") << Shown::Help << Event::HelpHideButton2 << false;
    // The pages differ here: the hide buttons of the NWC page send it back to the top, while those
    // of the help page keep its position.
    QTest::newRow("NWC, top hide button") << Shown::NWC << Event::NWCHideButton << true;
    QTest::newRow("NWC, bottom hide button") << Shown::NWC << Event::NWCHideButton2 << true;
}

void GuidePagesWindowTest::scrollPositions()
{
    QFETCH(Shown, page);
    QFETCH(Event, event);
    QFETCH(bool, backToTop);

    GuidePage *guide =
        page == Shown::Help ? static_cast<GuidePage *>(m_form->HelpFrame1) : m_form->NWCFrame1;
    show(page);
    // The lowest scroll position is the content height less the visible height. With the sizes
    // checked above that is 901 - 404 = 497 for help and 1236 - 404 = 832 for NWC.
    const int end = guide->contentHeight() - guide->height();
    guide->setScrollPosition(end);

    run(event);
    QVERIFY(guide->isHidden());
    // The event may have left the other page or the drawer in view, for example Chords and NWC
    // pressed on the help page. This clears it, and the extra call must not disturb the stored
    // position.
    m_form->HideGuidePages();
    show(page);
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->scrollPosition(), backToTop ? 0 : end);
}

void GuidePagesWindowTest::helpTwiceLeavesTheEditorAsItWas()
{
    // With everything selected, any text reaching the editor would replace all of it, and the
    // comparison with Chords would fail.
    m_form->TextMemo->selectAll();
    run(Event::HelpButton);
    QVERIFY(m_form->HelpFrame1->isVisible());
    run(Event::HelpButton);
    QVERIFY(m_form->HelpFrame1->isHidden());
    QCOMPARE(m_form->TextMemo->toPlainText(), Chords);
    QVERIFY(!m_form->TextMemo->isReadOnly());
}

void GuidePagesWindowTest::enterOnAPageNeverTransposes()
{
    m_form->activateWindow();
    // Keyboard focus takes effect only in an active window, so the setFocus() calls below depend
    // on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_form->HelpButtonClick();
    // Memo2 is built when the page is first shown, so this must come after HelpButtonClick().
    m_form->HelpFrame1->Memo2->setFocus();
    // A key press that a widget ignores travels up to its parents, so Return could reach the
    // window from here. The unchanged chords show that nothing was transposed.
    QTest::keyClick(m_form->HelpFrame1->Memo2, Qt::Key_Return);
    QVERIFY(m_form->HelpFrame1->isVisible());
    QCOMPARE(m_form->TextMemo->toPlainText(), Chords);

    m_form->HelpFrame1->HideButton->setFocus();
    // On the focused hide button Return counts as a press: the page goes away and the chords still
    // stay as they were.
    QTest::keyClick(m_form->HelpFrame1->HideButton, Qt::Key_Return);
    QVERIFY(m_form->HelpFrame1->isHidden());
    QCOMPARE(m_form->TextMemo->toPlainText(), Chords);
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(GuidePagesWindowTest)
#include "guidepages_window_headless_test.moc"
