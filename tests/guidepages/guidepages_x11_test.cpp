// The guide pages under a real X server: the mouse wheel over a text block scrolls the page.
#include "helpframe.h"

#include <QProcess>
#include <QScrollBar>
#include <QTest>

// Sends real X11 input through the xdotool program to a shown page and checks that a wheel step
// over a text block moves the page, while the block keeps its own font and scroll position.
class GuidePagesX11Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wheelOverTextBlockScrollsThePage_data();
    void wheelOverTextBlockScrollsThePage();
};

void GuidePagesX11Test::wheelOverTextBlockScrollsThePage_data()
{
    QTest::addColumn<QStringList>("wheel");
    // Button 5 is the wheel turned down in X11.
    QTest::newRow("plain") << QStringList {"click", "5"};
    QTest::newRow("with Ctrl, no zoom")
        << QStringList {"keydown", "ctrl", "click", "5", "keyup", "ctrl"};
}

void GuidePagesX11Test::wheelOverTextBlockScrollsThePage()
{
    QFETCH(QStringList, wheel);

    THelpFrame page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    GuideTextBlock *block = page.Memo1;
    const QFont font = block->font();
    const QPoint over = block->mapToGlobal(block->rect().center());

    const QStringList arguments =
        QStringList {"mousemove", QString::number(over.x()), QString::number(over.y())} + wheel;
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
    // The events travel through the X server and may arrive after xdotool has exited, so the
    // position is polled.
    QTRY_VERIFY(page.scrollPosition() > 0);
    QCOMPARE(block->font(), font);
    QCOMPARE(block->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(GuidePagesX11Test)
#include "guidepages_x11_test.moc"
