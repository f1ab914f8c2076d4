// Placing windows within the screen's available area at any scale.
#include "screenplacement.h"

#include <QTest>

// Checks two ways of placing a window, at a designed point and centred on the screen. Both results
// are shifted only as far as the available area requires, and when the window is larger than the
// area its top-left corner takes precedence over the far edges.
class ScreenPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesWithinReach_data();
    void placesWithinReach();
    void centresWithinReach_data();
    void centresWithinReach();
};

void ScreenPlacementTest::placesWithinReach_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    const QPoint designed(210, 120);
    const QSize window(800, 499);

    QTest::newRow("fits at 96 dpi") << QRect(0, 0, 1280, 1024) << window << designed;
    // The window ends at 210 + 800 = 1010 and 120 + 499 = 619, exactly the area's size, so nothing
    // moves.
    QTest::newRow("fits exactly") << QRect(0, 0, 1010, 619) << window << designed;
    // The furthest start that still fits is 960 - 800 = 160 and 540 - 499 = 41.
    QTest::newRow("1920 x 1080 at scale 2") << QRect(0, 0, 960, 540) << window << QPoint(160, 41);
    QTest::newRow("1920 x 1080 at scale 1.5 under a top panel")
        << QRect(0, 18, 1280, 702) << window << QPoint(210, 120);
    QTest::newRow("panel on the left") << QRect(300, 0, 980, 1024) << window << QPoint(300, 120);
    QTest::newRow("screen right of another")
        << QRect(1920, 0, 960, 540) << window << QPoint(1920, 41);
    QTest::newRow("larger than the area: top-left corner")
        << QRect(0, 0, 640, 480) << window << QPoint(0, 0);
}

void ScreenPlacementTest::placesWithinReach()
{
    QFETCH(QRect, available);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    QCOMPARE(lirenza::placeWithin(available, QPoint(210, 120), outer), place);
}

void ScreenPlacementTest::centresWithinReach_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // Half the free space, rounded down: (1280 - 263) / 2 = 508 and (1024 - 362) / 2 = 331.
    QTest::newRow("whole screen free")
        << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024) << QPoint(508, 331);
    QTest::newRow("centred on the screen, not on the area under a panel")
        << QRect(0, 0, 1280, 1024) << QRect(0, 30, 1280, 994) << QPoint(508, 331);
    // Centring gives a top of (400 - 362) / 2 = 19, which the panel pushes to 60; the window is
    // then taller than the area and runs past its bottom.
    QTest::newRow("small screen with a tall panel")
        << QRect(0, 0, 480, 400) << QRect(0, 60, 480, 340) << QPoint(108, 60);
    QTest::newRow("larger than the area")
        << QRect(0, 0, 200, 300) << QRect(0, 0, 200, 300) << QPoint(0, 0);
}

void ScreenPlacementTest::centresWithinReach()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(lirenza::centreWithin(screen, available, QSize(263, 362)), place);
}

QTEST_MAIN(ScreenPlacementTest)
#include "screenplacement_headless_test.moc"
