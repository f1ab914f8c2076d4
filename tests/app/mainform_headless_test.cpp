// The main window: layout, stacking, the options drawer, focus order and the keyboard.
#include "bevelpanel.h"
#include "buildsettings.h"
#include "helpframe.h"
#include "mainformfixture.h"
#include "modalwatcher.h"
#include "nwcframe.h"
#include "stepsfield.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Records every position the drawer takes and whether it was drawn there before it moved on.
class SlideRecorder : public QObject
{
public:
    // The filter sits on the drawer alone; the button is only read, for its caption at each move.
    // The recorder must be made just before the action under test, since it knows nothing of
    // earlier moves.
    SlideRecorder(QWidget *drawer, QPushButton *optionsButton)
        : m_drawer(drawer)
        , m_button(optionsButton)
    {
        drawer->installEventFilter(this);
    }

    // The x after each move, as Qt sends the move event once the new position is in place. The
    // spot where the drawer stood beforehand is not in the list.
    QList<int> positions;
    // Holds one entry for each entry in positions, at the same index.
    QStringList captions;
    // Counts positions that were left without a paint. The last position is never judged, because
    // the check happens only when a further move arrives.
    int undrawnPositions = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            // A move that finds m_drawn still false means the previous position never got painted.
            // Moves to -174 and -173 with no paint between them count one; with a paint between
            // them they count none.
            if (!positions.isEmpty() && !m_drawn)
                ++undrawnPositions;
            positions << m_drawer->x();
            captions << m_button->text();
            m_drawn = false;
        } else if (event->type() == QEvent::Paint) {
            m_drawn = true;
        }
        // Returning false lets the drawer handle its own event, and lets a second recorder on the
        // same drawer see it too.
        return false;
    }

private:
    QWidget *m_drawer;
    QPushButton *m_button;
    bool m_drawn = true;
};

// Lists the whole numbers from one end to the other, both ends included, upwards or downwards.
// range(-174, 2) and range(1, -175) both hold 177 values; equal ends give that single value.
QList<int> range(int from, int to)
{
    QList<int> values;
    const int step = from < to ? 1 : -1;
    // The loop stops one step past the end so that the end itself is added. With from equal to to
    // the step is -1, and the loop still runs once.
    for (int v = from; v != to + step; v += step)
        values << v;
    return values;
}

// The name a screen reader announces for the control.
QString announcedName(QWidget *control)
{
    // Asks Qt's accessibility layer and not the widget, so the tests see what assistive software
    // would be given.
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

} // namespace

// QtTest runs init() and cleanup() around each test function, and around each row of its data
// table. Every case therefore starts from a freshly opened window, and no test may rely on what
// another one left behind.
class MainFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowSettings();
    void geometry_data();
    void geometry();
    void captionsAndHints_data();
    void captionsAndHints();
    void fontsStayOfTheirKind();
    void colours();
    void startState();
    void stackingOrder();
    void focusOrder();
    void focusOrderRunsThroughAShownPage_data();
    void focusOrderRunsThroughAShownPage();
    void everyControlHasAnAccessibleName();
    void announcedNamesFollowTheCaptions();

    void optionsOpensAndClosesTheDrawer();
    void hideButtonClosesTheDrawer();
    void closeOptionsDrawerWhenClosedChangesNothing();
    void closeOptionsDrawerWhenOpen();
    void optionsHidesAGuidePageFirst();
    void optionsDecidesByCaptionAlone();

    void enterPressesTranspose_data();
    void enterPressesTranspose();
    void enterInTheEditorStartsANewLine();
    void enterOnAnotherButtonPressesThatButton();
    void acceleratorsWorkWithTheDrawerClosed_data();
    void acceleratorsWorkWithTheDrawerClosed();
    void acceleratorsOfTheCommands();

private:
    void activate();
    MainFormFixture m_window;
    // Points to the window the fixture opened for the current case; set in init() and cleared in
    // cleanup(), so it is usable only between the two.
    TMainForm *m_form = nullptr;
};

void MainFormTest::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Lirenza"));
}

void MainFormTest::init()
{
    m_form = m_window.open();
    // A failure here makes QtTest skip the test function, so the tests can use m_form without
    // checking it.
    QVERIFY(m_form);
}

void MainFormTest::cleanup()
{
    m_window.close();
    m_form = nullptr;
}

// Tests that send keys or ask for the focus widget call this first: Qt reports no focus widget
// while the application has no active window, and shortcuts need an active one as well.
void MainFormTest::activate()
{
    m_form->activateWindow();
    // activateWindow() only makes a request, so the test has to wait until the window system has
    // granted it.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void MainFormTest::windowSettings()
{
    // The version comes from the build settings, so a new version number needs no change here.
    QCOMPARE(m_form->windowTitle(),
             QStringLiteral("| Fenwold | Lirenza | %1 |")
                 .arg(QLatin1StringView(lirenza::build::CaptionVersion)));
    QCOMPARE(m_form->size(), QSize(792, 469));
    // Minimum and maximum equal the size itself, which means the user cannot resize the window.
    QCOMPARE(m_form->minimumSize(), QSize(792, 469));
    QCOMPARE(m_form->maximumSize(), QSize(792, 469));
    // At (210, 120) where the screen holds it there, else moved left and up no further than the
    // screen's available area needs (the headless screen is 800 x 600).
    const QRect available = m_form->screen()->availableGeometry();
    const QRect frame = m_form->frameGeometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1. With 800 x 600
    // available and a frame of 792 x 469, the left edge is min(210, 800 - 792) = 8 and the top
    // edge is min(120, 600 - 469) = 120.
    QCOMPARE(frame.topLeft(),
             QPoint(std::min(210, available.right() + 1 - frame.width()),
                    std::min(120, available.bottom() + 1 - frame.height())));
    QVERIFY(available.contains(frame));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    const QImage icon =
        m_form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // Checked before the loops, because an empty picture would let them pass without looking at a
    // single pixel.
    QCOMPARE(icon.size(), QSize(32, 32));
    // The window icon is wholly transparent: each of its 32 x 32 pixels must have alpha 0,
    // whatever its colour.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
}

void MainFormTest::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    // The name serves both as the row's label and as the object name that geometry() looks up.
    // Positions are relative to the widget's own parent, not to the window.
    auto row = [](const char *name, int x, int y, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, w, h);
    };
    // Both guide pages start at MainPanel's corner plus 8 in each direction, 113 + 8 and 49 + 8,
    // which is exactly where TextMemo begins. They are one pixel wider than the editor and so
    // cover it completely.
    row("HelpFrame1", 121, 57, 664, 404);
    row("NWCFrame1", 121, 57, 664, 404);
    // The three areas tile the window: 49 + 420 gives the height of 469, and 113 + 679 gives the
    // width of 792.
    row("TopPanel", 0, 0, 792, 49);
    row("LeftPanel", 0, 49, 113, 420);
    row("TransposingPanel", 304, 176, 289, 89);
    row("MainPanel", 113, 49, 679, 420);
    row("IconImage", 16, 8, 33, 33);
    row("AboutButton", 708, 11, 75, 29);
    row("OpenButton", 8, 8, 97, 36);
    row("PasteButton", 8, 54, 97, 36);
    row("CopyButton", 8, 101, 97, 36);
    row("UndoButton", 8, 148, 97, 36);
    row("OptionsButton", 8, 196, 97, 36);
    row("AboutNWCButton", 8, 244, 97, 36);
    row("HelpButton", 8, 290, 97, 36);
    row("TransposeButton", 8, 338, 97, 75);
    // The closed drawer is moved out to the left, not hidden. Its right edge is at -175 + 177 = 2,
    // so two columns stay in view and its controls can still take the focus.
    row("OptionsPanel", -175, 2, 177, 418);
    row("TextMemo", 8, 8, 663, 404);
    row("OptionsLabel", 8, 8, 160, 16);
    row("SharpFlatGroupBox", 8, 32, 161, 129);
    row("SharpRadio", 16, 24, 113, 17);
    row("FlatRadio", 16, 40, 113, 17);
    row("Label3", 8, 64, 140, 56);
    row("HideButton", 48, 386, 123, 25);
    row("TransposingGroupBox", 8, 168, 161, 209);
    row("UpRadio", 16, 24, 113, 17);
    row("DownRadio", 16, 40, 113, 17);
    row("Label4", 16, 72, 112, 28);
    row("Steps", 16, 104, 49, 28);
    row("BGroupBox", 16, 144, 113, 47);
    row("BRadio", 16, 21, 33, 17);
    row("HRadio", 56, 21, 33, 17);
    row("Image", 32, 27, 33, 33);
}

void MainFormTest::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    // Searches at every depth, so a control inside a group box is found by its name alone.
    const auto *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), expected);
}

void MainFormTest::captionsAndHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("accessibleName");
    // The announced name is written out for each row instead of being worked out from the caption,
    // so the test does not repeat the rule it checks.
    auto row = [](const char *name, const char *caption, const char *hint, const char *accessible) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                            << QString::fromLatin1(hint) << QString::fromLatin1(accessible);
    };
    row("AboutButton", "&About", "About Lirenza", "About");
    row("OpenButton", "Open file", "Open file", "Open file");
    row("PasteButton", "&Paste from\nclipboard", "Clear textbox and paste from clipboard",
        "Paste from\nclipboard");
    row("CopyButton", "&Copy to\nclipboard", "Copy chords to clipboard", "Copy to\nclipboard");
    row("UndoButton", "Undo", "Undo the last changes", "Undo");
    row("OptionsButton", "&Options >>>", "Options", "Options >>>");
    row("AboutNWCButton", "Chords\nand &NWC", "About writing chords in NoteWorthy Composer",
        "Chords\nand NWC");
    row("HelpButton", "&Help", "I need some assistance", "Help");
    row("TransposeButton", "&Transpose", "Transpose chords", "Transpose");
    row("HideButton", "<<< Hide options", "", "<<< Hide options");
    row("SharpRadio", "&Sharp (#)", "Mainly use sharps (#)", "Sharp (#)");
    row("FlatRadio", "&Flat (b)", "Mainly use flats (b)", "Flat (b)");
    row("UpRadio", "&Upwards", "Transpose upwards", "Upwards");
    // The space at the end belongs to the caption and is compared too, in the text and in the
    // announced name.
    row("DownRadio", "&Downwards ", "Transpose downwards", "Downwards ");
    row("BRadio", "B", "", "B");
    row("HRadio", "H", "", "H");
}

void MainFormTest::captionsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, accessibleName);
    auto *button = m_form->findChild<QAbstractButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    // What a screen reader announces: Qt's own name, the caption without "&".
    QCOMPARE(announcedName(button), accessibleName);
    // Only push buttons must show the pointing hand; the radio buttons in the table skip this
    // check.
    if (qobject_cast<QPushButton *>(button))
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

void MainFormTest::fontsStayOfTheirKind()
{
    struct Expected
    {
        QWidget *widget;
        int pixelSize;
        bool bold;
    };
    const Expected fonts[] = {
        {m_form, 11, false},
        {m_form->NameLabel, 13, true},
        {m_form->VersionLabel, 9, false},
        {m_form->AboutButton, 13, true},
        {m_form->OpenButton, 11, false},
        {m_form->AboutNWCButton, 11, false},
        {m_form->TransposeButton, 13, true},
        {m_form->TextMemo, 16, true},
        {m_form->OptionsLabel, 13, true},
        {m_form->Steps, 16, false},
        {m_form->Label1, 16, true},
        {m_form->Label2, 11, false},
    };
    for (const Expected &e : fonts) {
        // QFontInfo describes the font that was really found on this machine, while font() returns
        // the one asked for. Fixed pitch has to hold for the first; size and weight are compared
        // on the second.
        const QFontInfo info(e.widget->font());
        QVERIFY2(info.fixedPitch(), qPrintable(e.widget->objectName() + info.family()));
        // pixelSize() is -1 for a font sized in points, so this also demands that sizes are set in
        // pixels.
        QCOMPARE(e.widget->font().pixelSize(), e.pixelSize);
        QCOMPARE(e.widget->font().bold(), e.bold);
    }
    QVERIFY(m_form->OptionsLabel->font().underline());
    // The label ends in twelve no-break spaces after the word and its colon, which makes 20
    // characters in all.
    QCOMPARE(m_form->OptionsLabel->text(), QStringLiteral("Options:") + QString(12, QChar::Nbsp));
}

void MainFormTest::colours()
{
    // The picture is read at widget coordinates, which holds only where one widget pixel is one
    // device pixel.
    const QImage window = m_form->grab().toImage();
    QCOMPARE(QColor(window.pixel(600, 30)), QColor(128, 128, 128));         // title strip
    QCOMPARE(QColor(window.pixel(113 + 4, 49 + 200)), QColor(0, 255, 255)); // editor area
    // Only the drawer's two rightmost columns show at the editor area's left edge.
    QCOMPARE(QColor(window.pixel(113 + 2, 49 + 200)), QColor(0, 255, 255));
    // MainPanel's column 1 is the drawer's column 1 + 175 = 176, the last of its 177, so the
    // drawer's own edge must show here.
    QVERIFY(QColor(window.pixel(113 + 1, 49 + 200)) != QColor(0, 255, 255));
}

void MainFormTest::startState()
{
    // isHidden() looks at the page's own state, so the answer does not depend on whether the
    // window is on screen.
    QVERIFY(m_form->HelpFrame1->isHidden());
    QVERIFY(m_form->NWCFrame1->isHidden());
    QVERIFY(!m_form->UndoButton->isEnabled());
    QVERIFY(!m_form->Timer1->isActive());
    QCOMPARE(m_form->Timer1->interval(), 1500);
    QVERIFY(m_form->TextMemo->toPlainText().isEmpty());
    QVERIFY(m_form->SharpRadio->isChecked());
    QVERIFY(m_form->UpRadio->isChecked());
    QVERIFY(m_form->BRadio->isChecked());
    QCOMPARE(m_form->Steps->text(), QStringLiteral("1"));
    QVERIFY(m_form->TransposeButton->isDefault());
    activate();
    QCOMPARE(QApplication::focusWidget(), m_form->TransposeButton);
}

void MainFormTest::stackingOrder()
{
    QList<QWidget *> areas;
    // children() also holds objects that are not widgets, and may hold windows of their own;
    // neither takes part in the stacking. For sibling widgets the order of this list is the
    // stacking order, with the last on top.
    for (QObject *child : m_form->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            areas << widget;
    // TransposingPanel lies at the very bottom, and its rectangle falls inside MainPanel's, so
    // MainPanel covers it. The two guide pages come last and lie over the editor area.
    const QList<QWidget *> bottomToTop {m_form->TransposingPanel, m_form->TopPanel,
                                        m_form->LeftPanel,        m_form->MainPanel,
                                        m_form->HelpFrame1,       m_form->NWCFrame1};
    QCOMPARE(areas, bottomToTop);

    // Within the editor area the drawer lies over the editor.
    const QObjectList inEditorArea = m_form->MainPanel->children();
    QVERIFY(inEditorArea.indexOf(m_form->OptionsPanel) > inEditorArea.indexOf(m_form->TextMemo));
}

void MainFormTest::focusOrder()
{
    activate();
    // The button starts disabled, and Tab passes over disabled controls; it is enabled so that its
    // place in the order can be checked.
    m_form->UndoButton->setEnabled(true);
    m_form->AboutButton->setFocus();
    // OpenButton comes after TransposeButton, although it stands first in its column. FlatRadio,
    // DownRadio and HRadio are missing because Tab stops only at the checked button of a group.
    // The drawer is closed, yet its controls are visited. The first entry is repeated at the end
    // to show that the chain closes.
    const QList<QWidget *> expected {
        m_form->AboutButton,   m_form->PasteButton,    m_form->CopyButton, m_form->UndoButton,
        m_form->OptionsButton, m_form->AboutNWCButton, m_form->HelpButton, m_form->TransposeButton,
        m_form->OpenButton,    m_form->SharpRadio,     m_form->HideButton, m_form->UpRadio,
        m_form->Steps,         m_form->BRadio,         m_form->TextMemo,   m_form->AboutButton,
    };
    QList<QWidget *> visited {QApplication::focusWidget()};
    // The starting control is already in the list, so 16 entries need 15 key presses.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // The spin field's inner line edit stands for the field.
        visited << (focus && focus->parentWidget() == m_form->Steps ? m_form->Steps : focus);
    }
    QCOMPARE(visited, expected);
}

void MainFormTest::focusOrderRunsThroughAShownPage_data()
{
    QTest::addColumn<bool>("nwc");
    QTest::addColumn<bool>("otherShownFirst");
    // A page's controls join the focus chain when the page is first shown, whichever comes
    // first.
    QTest::newRow("help page") << false << false;
    QTest::newRow("NWC page") << true << false;
    QTest::newRow("help page, the NWC page shown before") << false << true;
    QTest::newRow("NWC page, the help page shown before") << true << true;
}

void MainFormTest::focusOrderRunsThroughAShownPage()
{
    QFETCH(bool, nwc);
    QFETCH(bool, otherShownFirst);
    activate();
    QPushButton *button = nwc ? m_form->AboutNWCButton : m_form->HelpButton;
    QPushButton *otherButton = nwc ? m_form->HelpButton : m_form->AboutNWCButton;
    // Two clicks, so that the other page has already been shown once before the page under test
    // opens. None of its controls is in the expected list, so by then Tab must no longer reach
    // them.
    if (otherShownFirst) {
        otherButton->click();
        otherButton->click();
    }
    button->click();
    // Without a page, Tab goes from the editor straight to AboutButton, as focusOrder() checks.
    // The page's controls must slot in between these two.
    m_form->TextMemo->setFocus();
    // The pages differ in where the second hide button comes: before the memos on the NWC page,
    // after them on the help page. Both lists end at AboutButton, which shows that the chain goes
    // on past the page.
    const QList<QWidget *> expected = nwc ? QList<QWidget *> {
        m_form->NWCFrame1->HideButton,
        m_form->NWCFrame1->HideButton2,
        m_form->NWCFrame1->Memo1,
        m_form->NWCFrame1->Memo2,
        m_form->NWCFrame1->Memo3,
        m_form->NWCFrame1->Memo4,
        m_form->AboutButton,
    } : QList<QWidget *> {
        m_form->HelpFrame1->HideButton,
        m_form->HelpFrame1->Memo1,
        m_form->HelpFrame1->Memo2,
        m_form->HelpFrame1->Memo3,
        m_form->HelpFrame1->Memo4,
        m_form->HelpFrame1->HideButton2,
        m_form->AboutButton,
    };
    QList<QWidget *> visited;
    // Unlike in focusOrder(), the starting control is not recorded, so there is one key press for
    // each expected entry.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

void MainFormTest::everyControlHasAnAccessibleName()
{
    const QList<QWidget *> controls {
        m_form->AboutButton,     m_form->OpenButton,    m_form->PasteButton,    m_form->CopyButton,
        m_form->UndoButton,      m_form->OptionsButton, m_form->AboutNWCButton, m_form->HelpButton,
        m_form->TransposeButton, m_form->HideButton,    m_form->SharpRadio,     m_form->FlatRadio,
        m_form->UpRadio,         m_form->DownRadio,     m_form->BRadio,         m_form->HRadio,
        m_form->Steps,           m_form->TextMemo};
    for (QWidget *control : controls) {
        // The class name is the failure message, since a control that fails here has no name to
        // print.
        QVERIFY2(!announcedName(control).isEmpty(), control->metaObject()->className());
        QVERIFY(!announcedName(control).contains(QLatin1Char('&')));
    }
    QCOMPARE(announcedName(m_form->BGroupBox), QStringLiteral("Use:"));
}

void MainFormTest::announcedNamesFollowTheCaptions()
{
    QCOMPARE(announcedName(m_form->OptionsButton), QStringLiteral("Options >>>"));
    m_form->OptionsButton->click();
    QCOMPARE(announcedName(m_form->OptionsButton), QStringLiteral("Options <<<"));
    m_form->HideButton->click();
    QCOMPARE(announcedName(m_form->OptionsButton), QStringLiteral("Options >>>"));
}

void MainFormTest::optionsOpensAndClosesTheDrawer()
{
    SlideRecorder opening(m_form->OptionsPanel, m_form->OptionsButton);
    // The whole slide runs inside click(): the positions are compared right afterwards, without
    // waiting. A slide that went on after the click returned would fail here.
    m_form->OptionsButton->click();
    // The drawer moves one pixel at a time. Its resting place of -175 is missing from the list
    // because no move leads to it.
    QCOMPARE(opening.positions, range(-174, 2));
    QCOMPARE(opening.undrawnPositions, 0);
    // The caption must stay unchanged through all of the opening and turn only once the drawer has
    // arrived. Closing does it the other way round.
    QVERIFY(opening.captions.count(QStringLiteral("&Options >>>")) == opening.captions.size());
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options <<<"));
    QCOMPARE(m_form->OptionsPanel->geometry(), QRect(2, 2, 177, 418));

    // The first recorder is still attached and also sees the closing slide, so its lists must be
    // checked before this click.
    SlideRecorder closing(m_form->OptionsPanel, m_form->OptionsButton);
    m_form->OptionsButton->click();
    QCOMPARE(closing.positions, range(1, -175));
    QCOMPARE(closing.undrawnPositions, 0);
    // The caption turns back at the first step, while the drawer slides out.
    QCOMPARE(closing.captions.first(), QStringLiteral("&Options >>>"));
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options >>>"));
    QCOMPARE(m_form->OptionsPanel->geometry(), QRect(-175, 2, 177, 418));
}

void MainFormTest::hideButtonClosesTheDrawer()
{
    m_form->OptionsButton->click();
    QCOMPARE(m_form->OptionsPanel->x(), 2);
    m_form->HideButton->click();
    QCOMPARE(m_form->OptionsPanel->x(), -175);
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options >>>"));
}

void MainFormTest::closeOptionsDrawerWhenClosedChangesNothing()
{
    // The caption claims the drawer is open while it is closed. CloseOptionsDrawer() must neither
    // move the drawer nor correct the caption, which shows that it does not go by the caption as
    // the button does.
    m_form->OptionsButton->setText(QStringLiteral("&Options <<<"));
    SlideRecorder recorder(m_form->OptionsPanel, m_form->OptionsButton);
    m_form->CloseOptionsDrawer();
    QVERIFY(recorder.positions.isEmpty());
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options <<<"));
}

void MainFormTest::closeOptionsDrawerWhenOpen()
{
    m_form->OptionsButton->click();
    // The page is shown directly because pressing HelpButton would close the drawer first.
    m_form->HelpFrame1->show();
    SlideRecorder recorder(m_form->OptionsPanel, m_form->OptionsButton);
    m_form->CloseOptionsDrawer();
    QCOMPARE(recorder.positions, range(1, -175));
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options >>>"));
    QVERIFY(!m_form->HelpFrame1->isHidden()); // it does not hide the guide pages
}

void MainFormTest::optionsHidesAGuidePageFirst()
{
    // Shows both pages at once, so a single click must hide the two of them and still open the
    // drawer.
    m_form->NWCFrame1->show();
    m_form->HelpFrame1->show();
    m_form->OptionsButton->click();
    QVERIFY(m_form->NWCFrame1->isHidden());
    QVERIFY(m_form->HelpFrame1->isHidden());
    QCOMPARE(m_form->OptionsPanel->x(), 2);
}

void MainFormTest::optionsDecidesByCaptionAlone()
{
    // With the drawer closed but the caption saying open, a click slides it from 2 to -175.
    m_form->OptionsButton->setText(QStringLiteral("&Options <<<"));
    SlideRecorder recorder(m_form->OptionsPanel, m_form->OptionsButton);
    m_form->OptionsButton->click();
    // The list starts at 2 here and at 1 in an ordinary closing. The slide first puts the drawer
    // at 2, and Qt sends a move event only when the position really changes: from -175 it does,
    // from an open drawer it does not.
    QCOMPARE(recorder.positions, range(2, -175));
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options >>>"));
}

void MainFormTest::enterPressesTranspose_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    // Return and the keypad's Enter are different key codes in Qt, so each needs a row of its own.
    QTest::newRow("Return on a radio button") << "FlatRadio" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on a radio button") << "HRadio" << int(Qt::Key_Enter);
    QTest::newRow("Return in the semitone field") << "Steps" << int(Qt::Key_Return);
}

void MainFormTest::enterPressesTranspose()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    activate();
    m_form->TextMemo->setPlainText(QStringLiteral("C"));
    QWidget *target = control == QLatin1String("Steps") ? static_cast<QWidget *>(m_form->Steps)
        : control == QLatin1String("HRadio")            ? static_cast<QWidget *>(m_form->HRadio)
                                                        : static_cast<QWidget *>(m_form->FlatRadio);
    target->setFocus();
    // The semitone field may hand the focus to the line edit inside it, so focus on a child counts
    // as well.
    QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
    QSignalSpy pressed(m_form->TransposeButton, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Exactly one press: a key handled both by the control and by the window would transpose
    // twice.
    QCOMPARE(pressed.count(), 1);
    // The timer is idle in a new window, so its running shows that the press was acted on and not
    // merely signalled.
    QVERIFY(m_form->Timer1->isActive());
}

void MainFormTest::enterInTheEditorStartsANewLine()
{
    activate();
    m_form->TextMemo->setFocus();
    QSignalSpy pressed(m_form->TransposeButton, &QPushButton::clicked);
    QTest::keyClicks(m_form->TextMemo, QStringLiteral("Am"));
    QTest::keyClick(m_form->TextMemo, Qt::Key_Return);
    QTest::keyClicks(m_form->TextMemo, QStringLiteral("G"));
    // TransposeButton is the default button, but Return has to stay with the editor while that has
    // the focus.
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(m_form->TextMemo->toPlainText(), QStringLiteral("Am\nG"));
}

void MainFormTest::enterOnAnotherButtonPressesThatButton()
{
    activate();
    m_form->HelpButton->setFocus();
    QSignalSpy transpose(m_form->TransposeButton, &QPushButton::clicked);
    // A focused button takes Return for itself, ahead of the default button.
    QTest::keyClick(m_form->HelpButton, Qt::Key_Return);
    QVERIFY(!m_form->HelpFrame1->isHidden());
    QCOMPARE(transpose.count(), 0);
}

void MainFormTest::acceleratorsWorkWithTheDrawerClosed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "FlatRadio";
    QTest::newRow("Alt+D") << int(Qt::Key_D) << "DownRadio";
}

void MainFormTest::acceleratorsWorkWithTheDrawerClosed()
{
    QFETCH(int, key);
    QFETCH(QString, selected);
    activate();
    QCOMPARE(m_form->OptionsPanel->x(), -175);
    // The key goes to the window and not to the radio button, so the choice can come only from the
    // letter marked in the caption.
    QTest::keyClick(m_form, Qt::Key(key), Qt::AltModifier);
    QRadioButton *radio =
        selected == QLatin1String("FlatRadio") ? m_form->FlatRadio : m_form->DownRadio;
    // A button answers its shortcut with a short animated click, so the result comes a moment
    // later and has to be waited for.
    QTRY_VERIFY(radio->isChecked());
    QVERIFY(!(selected == QLatin1String("FlatRadio") ? m_form->SharpRadio : m_form->UpRadio)
                 ->isChecked());
    QCOMPARE(m_form->OptionsPanel->x(), -175);

    // Back with the partner's accelerator.
    QTest::keyClick(m_form, key == Qt::Key_F ? Qt::Key_S : Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(!radio->isChecked());
}

// One continuous run: each key meets the state the previous one left, so the order of the steps
// matters.
void MainFormTest::acceleratorsOfTheCommands()
{
    activate();
    QTest::keyClick(m_form, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(m_form->OptionsPanel->x(), 2);
    QTest::keyClick(m_form, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(!m_form->HelpFrame1->isHidden());
    // Compared without a wait: the drawer must already be closed by the time the page shows.
    QCOMPARE(m_form->OptionsPanel->x(), -175);
    QTest::keyClick(m_form, Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(!m_form->NWCFrame1->isHidden());
    QVERIFY(m_form->HelpFrame1->isHidden());

    QGuiApplication::clipboard()->setText(QStringLiteral("Dm"));
    QTest::keyClick(m_form, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(m_form->TextMemo->toPlainText(), QStringLiteral("Dm"));
    QVERIFY(m_form->NWCFrame1->isHidden());

    // Emptied so that the text found afterwards can only have come from the copy command.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(m_form, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Dm"));

    QTest::keyClick(m_form, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(m_form->Timer1->isActive());

    // Has to exist before the key is sent, so that it is in place when the About box opens.
    ModalWatcher watcher;
    QTest::keyClick(m_form, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(watcher.records.size(), std::size_t(1));
    QCOMPARE(watcher.records.front().title, QStringLiteral("About..."));
}

// Supplies main() with a QApplication. The .moc file included next holds the meta-object code for
// the class above, so it has to follow the class definition.
QTEST_MAIN(MainFormTest)
#include "mainform_headless_test.moc"
