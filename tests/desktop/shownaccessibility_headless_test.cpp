// What screen readers are told is showing: only controls of which a pixel can be seen, while
// everything else Qt reports stays as it is.
#include "shownaccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPushButton>
#include <QTest>

namespace {

// A window laid out like the main window's editor area: a panel whose drawer sticks out of it,
// a notice under it and a page over part of it.
class AreaWindow : public QWidget
{
    Q_OBJECT
public:
    // Creation order matters here, because a later sibling lies over an earlier one: the panel
    // covers the notice, and the page covers part of the panel. The seen and hidden buttons sit to
    // the right of the panel and above the page, clear of both.
    AreaWindow()
    {
        resize(300, 200);
        notice = new QPushButton(QStringLiteral("under the panel"), this);
        notice->setGeometry(20, 20, 80, 20);
        panel = new QWidget(this);
        panel->setGeometry(0, 0, 200, 200);
        // A plain child widget paints no background of its own; filling it makes the panel really
        // hide the notice.
        panel->setAutoFillBackground(true);
        drawer = new QWidget(panel);
        // Only the drawer's last 2 of 100 pixels reach into the panel. The button at 10 to 89
        // therefore ends left of the panel, while the one at 90 to 99 shows its last two columns.
        drawer->setGeometry(-98, 0, 100, 200);
        inDrawer = new QPushButton(QStringLiteral("in the closed drawer"), drawer);
        inDrawer->setGeometry(10, 10, 80, 20);
        edgeOfDrawer = new QPushButton(QStringLiteral("at the drawer's edge"), drawer);
        edgeOfDrawer->setGeometry(90, 40, 10, 20);
        partlyCovered = new QPushButton(QStringLiteral("partly under the page"), panel);
        // The page starts at 140, 110 and so takes only this button's lower right corner; the next
        // button lies wholly inside the page.
        partlyCovered->setGeometry(100, 100, 80, 20);
        covered = new QPushButton(QStringLiteral("under the page"), panel);
        covered->setGeometry(150, 150, 40, 20);
        page = new QWidget(this);
        page->setGeometry(140, 110, 160, 90);
        page->setAutoFillBackground(true);
        seen = new QPushButton(QStringLiteral("seen"), this);
        seen->setGeometry(210, 10, 80, 20);
        hidden = new QPushButton(QStringLiteral("hidden"), this);
        hidden->setGeometry(210, 40, 80, 20);
        // Hidden explicitly, so showing the window later does not show it.
        hidden->hide();
    }

    QWidget *panel, *drawer, *page;
    QPushButton *notice, *inDrawer, *edgeOfDrawer, *partlyCovered, *covered, *seen, *hidden;
};

// A window of another class, whose controls are left to Qt: a control outside its parent.
class OtherWindow : public QWidget
{
    Q_OBJECT
public:
    OtherWindow()
    {
        resize(100, 100);
        auto *parent = new QWidget(this);
        parent->setGeometry(0, 0, 50, 50);
        outside = new QPushButton(QStringLiteral("outside"), parent);
        // The button starts at 60 in a parent 50 wide, so no pixel of it is drawn.
        outside->setGeometry(60, 10, 30, 20);
    }

    QPushButton *outside;
};

} // namespace

class ShownAccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reportsWhatCanBeSeen_data();
    void reportsWhatCanBeSeen();
    void keepsEverythingElseOfQt();
    void leavesOtherWindowsToQt();
};

void ShownAccessibilityTest::initTestCase()
{
    // Registered for this one class, and before any test creates a window.
    lirenza::reportOnlyVisibleAsShowing(AreaWindow::staticMetaObject);
}

void ShownAccessibilityTest::reportsWhatCanBeSeen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offscreen");
    QTest::addColumn<bool>("invisible");
    QTest::newRow("seen") << "seen" << false << false;
    QTest::newRow("under another area") << "under the panel" << true << false;
    QTest::newRow("outside its parent's drawn part") << "in the closed drawer" << true << false;
    QTest::newRow("partly inside its parent's drawn part")
        << "at the drawer's edge" << false << false;
    QTest::newRow("partly under another area") << "partly under the page" << false << false;
    QTest::newRow("wholly under another area") << "under the page" << true << false;
    // A hidden control is reported as invisible and not as offscreen; the two flags are never both
    // expected.
    QTest::newRow("hidden") << "hidden" << false << true;
}

void ShownAccessibilityTest::reportsWhatCanBeSeen()
{
    QFETCH(QString, name);
    QFETCH(bool, offscreen);
    QFETCH(bool, invisible);
    AreaWindow window;
    // Child widgets count as visible only once their window is shown; before that every button
    // would report invisible.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPushButton *button = nullptr;
    // The row names a button by its text, which is unique within the window; the check after the
    // loop catches a name that matches none.
    for (QPushButton *candidate : window.findChildren<QPushButton *>())
        if (candidate->text() == name)
            button = candidate;
    QVERIFY(button);
    const QAccessible::State state = QAccessible::queryAccessibleInterface(button)->state();
    // The flags are one-bit fields of a wider integer type, and QCOMPARE wants both sides of one
    // type.
    QCOMPARE(bool(state.offscreen), offscreen);
    QCOMPARE(bool(state.invisible), invisible);
}

void ShownAccessibilityTest::keepsEverythingElseOfQt()
{
    AreaWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The notice lies under the panel, so this is a control whose state is altered; the rest of
    // its interface must still be Qt's.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window.notice);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("under the panel"));
    // Checked before the next statement calls through the pointer.
    QVERIFY(button->actionInterface());
    QVERIFY(button->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The tree leads from the window to the control and back to the same interface.
    QAccessibleInterface *parent = button->parent();
    QCOMPARE(parent->child(parent->indexOfChild(button)), button);
    QCOMPARE(QAccessible::queryAccessibleInterface(window.notice), button);
}

void ShownAccessibilityTest::leavesOtherWindowsToQt()
{
    OtherWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // In the registered class a button outside its parent's drawn part is reported as offscreen;
    // here the flag must stay unset.
    QVERIFY(!QAccessible::queryAccessibleInterface(window.outside)->state().offscreen);
}

QTEST_MAIN(ShownAccessibilityTest)
#include "shownaccessibility_headless_test.moc"
