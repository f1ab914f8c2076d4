// The animated picture: which cell each frame shows, where it stands, how the clock steps.
#include "animatedpicture.h"
#include "framesshown.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks an animated picture by what it emits and by the pixels it paints. The frame tests hand it
// a sheet from gridSheet(), where cellColour() gives every cell its own colour, and use the same
// function to predict what a grabbed image must hold. init() builds a new picture before each data
// row, with Ground as its background and a 5 ms clock. The clock tests then start it and wait for
// frameChanged, while the painting tests set the frame themselves and leave the clock stopped.
const QColor Ground(10, 20, 30);

// Cell (column, row) is painted in a colour of its own, with one marker pixel at its top left.
QColor cellColour(int column, int row)
{
    // Colour components must stay within 0 to 255, which holds for columns 0 to 5 and rows 0 to 3.
    // Column 5 gives red 220; a column 6 would give 260, which is no valid colour.
    return QColor(40 * column + 20, 60 * row + 40, 200);
}

QPixmap gridSheet(int columns, int rows, QSize cell)
{
    // A new QImage holds uninitialised pixels. The fills below cover it completely, since the
    // cells tile it without gaps.
    QImage image(columns * cell.width(), rows * cell.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect area(QPoint(column * cell.width(), row * cell.height()), cell);
            painter.fillRect(area, cellColour(column, row));
            painter.fillRect(QRect(area.topLeft(), QSize(1, 1)), Qt::white);
        }
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

class AnimatedPictureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void framesFollowEachOtherAndWrap_data();
    void framesFollowEachOtherAndWrap();
    void withoutLoopingStopsOnTheLastFrame();
    void eachFrameShowsItsCell_data();
    void eachFrameShowsItsCell();
    void frameIsCentredAndNotStretched_data();
    void frameIsCentredAndNotStretched();
    void stoppingKeepsTheFrameAndStartingGoesOnFromIt();
    void leftClickOnTheWidgetIsAClick_data();
    void leftClickOnTheWidgetIsAClick();

private:
    // Has no parent, so cleanup() must delete it.
    AnimatedPicture *m_picture = nullptr;
};

void AnimatedPictureTest::init()
{
    m_picture = new AnimatedPicture;
    m_picture->setColour(Ground);
    // Short enough that the fixed waits of 40 and 50 ms below span eight to ten steps.
    m_picture->setInterval(5);
}

void AnimatedPictureTest::cleanup()
{
    delete m_picture;
    m_picture = nullptr;
}

void AnimatedPictureTest::framesFollowEachOtherAndWrap_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("expected");

    // The lists start at 1 because frame 0 is already showing when the clock starts and is not
    // announced. After the last frame comes 0 again: three by two has frames 0 to 5, so 5 is
    // followed by 0.
    QTest::newRow("six in a row") << 6 << 1 << QList<int> {1, 2, 3, 4, 5, 0, 1, 2};
    QTest::newRow("three by two") << 3 << 2 << QList<int> {1, 2, 3, 4, 5, 0, 1};
    QTest::newRow("one column") << 1 << 3 << QList<int> {1, 2, 0, 1, 2, 0};
    // The empty list stands for no signal at all and selects the waiting branch of the test.
    QTest::newRow("single frame") << 1 << 1 << QList<int> {};
}

void AnimatedPictureTest::framesFollowEachOtherAndWrap()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QList<int>, expected);

    m_picture->setSheet(gridSheet(columns, rows, QSize(8, 8)));
    m_picture->setFrameGrid(columns, rows);
    QCOMPARE(m_picture->frameCount(), columns * rows);
    QCOMPARE(m_picture->currentFrame(), 0);

    // Created after the sheet and grid are set, so that it records the clock's steps alone.
    QSignalSpy spy(m_picture, &AnimatedPicture::frameChanged);
    m_picture->setRunning(true);
    QVERIFY(m_picture->isRunning());
    if (expected.isEmpty()) {
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_picture->currentFrame(), 0);
        return;
    }
    // The clock may run past the expected count before the wait notices, so the comparison takes
    // just the first expected.size() frames.
    QTRY_VERIFY(spy.count() >= expected.size());
    m_picture->setRunning(false);
    QCOMPARE(framesShown(spy).mid(0, expected.size()), expected);
}

void AnimatedPictureTest::withoutLoopingStopsOnTheLastFrame()
{
    m_picture->setSheet(gridSheet(4, 1, QSize(8, 8)));
    m_picture->setFrameGrid(4, 1);
    m_picture->setLooping(false);
    QSignalSpy spy(m_picture, &AnimatedPicture::frameChanged);
    m_picture->setRunning(true);
    QTRY_VERIFY(!m_picture->isRunning());
    // The picture has stopped by itself, so the whole record is compared: no frame repeated and no
    // wrap to 0.
    QCOMPARE(framesShown(spy), (QList<int> {1, 2, 3}));
    QCOMPARE(m_picture->currentFrame(), 3);
}

void AnimatedPictureTest::eachFrameShowsItsCell_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("six in a row") << 6 << 1;
    QTest::newRow("three by two") << 3 << 2;
    QTest::newRow("two by three") << 2 << 3;
}

void AnimatedPictureTest::eachFrameShowsItsCell()
{
    QFETCH(int, columns);
    QFETCH(int, rows);

    // Width and height differ, so that mixing them up would show.
    const QSize cell(10, 12);
    m_picture->setSheet(gridSheet(columns, rows, cell));
    m_picture->setFrameGrid(columns, rows);
    m_picture->resize(cell);
    QCOMPARE(m_picture->frameSize(), cell);
    for (int frame = 0; frame < columns * rows; ++frame) {
        m_picture->setCurrentFrame(frame);
        const QImage shown = m_picture->grab().toImage();
        // Frames run along a row first. In the three by two sheet, frame 4 is column 4 % 3 = 1,
        // row 4 / 3 = 1, painted (60, 100, 200).
        QCOMPARE(QColor(shown.pixel(5, 6)), cellColour(frame % columns, frame / columns));
        QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::white));
    }
}

void AnimatedPictureTest::frameIsCentredAndNotStretched_data()
{
    QTest::addColumn<QSize>("widgetSize");
    QTest::addColumn<QPoint>("frameAt");

    // The cogwheels' case: one spare pixel, halved downwards to none.
    QTest::newRow("65 x 65") << QSize(65, 65) << QPoint(0, 0);
    // The spare room is 70 - 64 = 6 across and 67 - 64 = 3 down; halved downwards that is 3 and 1.
    QTest::newRow("70 x 67") << QSize(70, 67) << QPoint(3, 1);
    QTest::newRow("64 x 66") << QSize(64, 66) << QPoint(0, 1);
}

void AnimatedPictureTest::frameIsCentredAndNotStretched()
{
    QFETCH(QSize, widgetSize);
    QFETCH(QPoint, frameAt);

    m_picture->setSheet(gridSheet(6, 1, QSize(64, 64)));
    m_picture->setFrameGrid(6, 1);
    m_picture->resize(widgetSize);
    m_picture->setCurrentFrame(2);
    const QImage shown = m_picture->grab().toImage();
    // The pixel positions below hold only if the grab has one pixel for each widget unit.
    QCOMPARE(shown.size(), widgetSize);

    QCOMPARE(QColor(shown.pixel(frameAt)), QColor(Qt::white));
    // The far corner of a 64 pixel cell lies 63 further on. Together with the marker it shows the
    // frame at its own size.
    QCOMPARE(QColor(shown.pixel(frameAt + QPoint(63, 63))), cellColour(2, 0));
    // Right of and below the frame lies the widget's own colour.
    QCOMPARE(QColor(shown.pixel(widgetSize.width() - 1, widgetSize.height() - 1)), Ground);
    // With no margin on the left, column 0 belongs to the frame itself.
    if (frameAt.x() > 0)
        QCOMPARE(QColor(shown.pixel(0, frameAt.y() + 10)), Ground);
}

void AnimatedPictureTest::stoppingKeepsTheFrameAndStartingGoesOnFromIt()
{
    m_picture->setSheet(gridSheet(6, 1, QSize(8, 8)));
    m_picture->setFrameGrid(6, 1);
    m_picture->setRunning(true);
    QTRY_VERIFY(m_picture->currentFrame() >= 2);
    m_picture->setRunning(false);
    QVERIFY(!m_picture->isRunning());
    // The wait can end on a later frame than 2, so the test goes by the frame really reached.
    const int stoppedOn = m_picture->currentFrame();

    QSignalSpy spy(m_picture, &AnimatedPicture::frameChanged);
    QTest::qWait(40);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_picture->currentFrame(), stoppedOn);

    m_picture->setRunning(true);
    QTRY_VERIFY(!spy.isEmpty());
    // From frame 5 the next one is (5 + 1) % 6 = 0.
    QCOMPARE(spy.first().at(0).toInt(), (stoppedOn + 1) % 6);
}

void AnimatedPictureTest::leftClickOnTheWidgetIsAClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
}

void AnimatedPictureTest::leftClickOnTheWidgetIsAClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);

    m_picture->resize(65, 65);
    QSignalSpy spy(m_picture, &AnimatedPicture::clicked);
    QTest::mouseClick(m_picture, button);
    QCOMPARE(spy.count(), clicks);

    // Pressed on the picture but let go beside it: no click.
    QTest::mousePress(m_picture, button, {}, QPoint(10, 10));
    QTest::mouseRelease(m_picture, button, {}, QPoint(100, 10));
    // The spy still counts the click above, so an unchanged total means that the slipped press
    // added none.
    QCOMPARE(spy.count(), clicks);
}

QTEST_MAIN(AnimatedPictureTest)
#include "animatedpicture_headless_test.moc"
