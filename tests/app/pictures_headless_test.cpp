// The program's pictures on screens of every density: where a pixel has more than one device
// pixel, each picture is drawn from its double-size version, never enlarged from the small one.
// Runs at the scale factors 1, 1.5 and 2.
#include "aboutbox.h"
#include "animatedpicture.h"
#include "bitmaps.h"
#include "mainform.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// The application's ratio is the highest among its screens. Any value above 1 counts, so a scale
// factor of 1.5 uses the double-size pictures as well.
bool dense()
{
    return qGuiApp->devicePixelRatio() > 1.0;
}

QString doubleSize(const QString &path)
{
    const auto dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

// Both overloads convert to one common format, so comparing two results compares their pixels and
// not the way each file happened to be stored.
QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage pixels(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPictureFitsTheScreen_data();
    void everyPictureFitsTheScreen();
    void buttonPicturesComeFromTheirOwnPixels();
    void iconsHoldTheSizesThereAre_data();
    void iconsHoldTheSizesThereAre();
    void animationKeepsItsFrameSize();
    void buttonPicturesShowTheirGroundThrough_data();
    void buttonPicturesShowTheirGroundThrough();
};

void PicturesTest::everyPictureFitsTheScreen_data()
{
    // Sizes are in device-independent pixels and so hold at every scale factor.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("program icon") << ":/pictures/programicon.png" << QSize(32, 32);
    // Two square cells of 16 side by side, the normal picture and the disabled one.
    QTest::newRow("About button") << ":/pictures/aboutbutton.bmp" << QSize(32, 16);
    QTest::newRow("Transpose button") << ":/pictures/transposebutton.bmp" << QSize(32, 32);
    QTest::newRow("figure 1") << ":/pictures/figure1.jpg" << QSize(365, 205);
    QTest::newRow("figures 2 and 3") << ":/pictures/figure23.jpg" << QSize(529, 235);
    QTest::newRow("figure 4") << ":/pictures/figure4.jpg" << QSize(577, 119);
    QTest::newRow("wordmark") << ":/pictures/wordmark.bmp" << QSize(100, 31);
    // A strip of six frames, each 64 x 64.
    QTest::newRow("cogwheels") << ":/pictures/cogwheels.bmp" << QSize(384, 64);
    QTest::newRow("About box icon") << ":/pictures/abouticon.png" << QSize(32, 32);
}

void PicturesTest::everyPictureFitsTheScreen()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QPixmap picture = lirenza::picture(path);
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
    // The ratio belongs to the picture and not to the screen: at a scale factor of 1.5 it is still
    // 2.0, so a 64 x 64 file counts as 32 x 32.
    QCOMPARE(picture.devicePixelRatio(), dense() ? 2.0 : 1.0);
    QCOMPARE(pixels(picture), pixels(QImage(dense() ? doubleSize(path) : path)));
}

void PicturesTest::buttonPicturesComeFromTheirOwnPixels()
{
    TMainForm form;
    const qreal ratio = dense() ? 2.0 : 1.0;
    const QPixmap transpose = lirenza::bitmapWithTransparentColour(
        dense() ? QStringLiteral(":/pictures/transposebutton@2x.bmp")
                : QStringLiteral(":/pictures/transposebutton.bmp"));
    // Asking for 32 x 32 at ratio 2 must yield the 64 x 64 pixels of the double-size file
    // unchanged.
    QCOMPARE(pixels(form.TransposeButton->icon().pixmap(QSize(32, 32), ratio)), pixels(transpose));

    const QPixmap about = lirenza::bitmapWithTransparentColour(
        dense() ? QStringLiteral(":/pictures/aboutbutton@2x.bmp")
                : QStringLiteral(":/pictures/aboutbutton.bmp"));
    // The cells are square, so the sheet's height is also the width of one: 16 in the small file,
    // 32 in the double-size one. The left cell is the normal picture, the right one the disabled
    // picture.
    const int cell = about.height();
    QCOMPARE(pixels(form.AboutButton->icon().pixmap(QSize(16, 16), ratio)),
             pixels(about.copy(0, 0, cell, cell)));
    QCOMPARE(pixels(form.AboutButton->icon().pixmap(QSize(16, 16), ratio, QIcon::Disabled)),
             pixels(about.copy(cell, 0, cell, cell)));
}

void PicturesTest::iconsHoldTheSizesThereAre_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("hasDoubleSize");
    QTest::newRow("program icon") << ":/pictures/programicon.png" << true;
    QTest::newRow("window icon, drawn at one size") << ":/pictures/windowicon.png" << false;
}

void PicturesTest::iconsHoldTheSizesThereAre()
{
    QFETCH(QString, path);
    QFETCH(bool, hasDoubleSize);
    const QIcon icon = lirenza::icon(path);
    const QImage small(path);
    QVERIFY(!small.isNull());
    // A dense screen adds a second size only where a double-size file exists: 32 x 32 and 64 x 64
    // for the program icon. The window icon must not claim a size it would have to enlarge.
    QList<QSize> sizes {small.size()};
    if (dense() && hasDoubleSize)
        sizes << small.size() * 2;
    QCOMPARE(icon.availableSizes(), sizes);
    // Even on a dense screen, a request at ratio 1 must get the small file's own pixels.
    QCOMPARE(pixels(icon.pixmap(small.size(), 1.0)), pixels(small));
    if (dense() && hasDoubleSize)
        QCOMPARE(pixels(icon.pixmap(small.size(), 2.0)), pixels(QImage(doubleSize(path))));
}

void PicturesTest::animationKeepsItsFrameSize()
{
    TAboutBox box(nullptr);
    // Stopped so that the picture grabbed below is still the first frame.
    box.VrAnimate1->setRunning(false);
    QCOMPARE(box.VrAnimate1->frameSize(), QSize(64, 64));
    // Only at exactly 2 does one pixel of the double-size sheet fall on one device pixel. At 1 and
    // 1.5 the test ends after the frame size.
    if (box.VrAnimate1->devicePixelRatio() != 2.0)
        return;
    // At twice the density the first frame is the double-size sheet's first cell, pixel for pixel.
    const QImage shown = box.VrAnimate1->grab().toImage().copy(0, 0, 128, 128);
    const QImage cell = QImage(QStringLiteral(":/pictures/cogwheels@2x.bmp")).copy(0, 0, 128, 128);
    QCOMPARE(pixels(shown), pixels(cell));
}

void PicturesTest::buttonPicturesShowTheirGroundThrough_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QIcon::Mode>("mode");
    // Counts the cells of the sheet from the left, starting at 0.
    QTest::addColumn<int>("cell");
    QTest::newRow("Transpose") << "TransposeButton"
                               << ":/pictures/transposebutton.bmp" << QIcon::Normal << 0;
    QTest::newRow("About") << "AboutButton"
                           << ":/pictures/aboutbutton.bmp" << QIcon::Normal << 0;
    QTest::newRow("About, disabled") << "AboutButton"
                                     << ":/pictures/aboutbutton.bmp" << QIcon::Disabled << 1;
}

// Pixel for pixel the picture in its file, with every pixel of the bottom-left pixel's colour
// transparent and all others opaque.
void PicturesTest::buttonPicturesShowTheirGroundThrough()
{
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(QIcon::Mode, mode);
    QFETCH(int, cell);
    TMainForm form;
    const auto *shown = form.findChild<QPushButton *>(button);
    QVERIFY(shown);
    const QImage file =
        QImage(dense() ? doubleSize(path) : path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!file.isNull());
    // Read from the whole sheet, so the corner of the left cell sets the transparent colour for
    // the disabled cell too.
    const QRgb ground = file.pixel(0, file.height() - 1);
    const int side = file.height();
    const qreal ratio = dense() ? 2.0 : 1.0;
    // The icon is asked for in device-independent pixels and multiplies by the ratio itself: a
    // side of 64 at ratio 2 is requested as 32 and comes back as 64.
    const QSize size = (QSizeF(side, side) / ratio).toSize();
    const QImage picture =
        shown->icon().pixmap(size, ratio, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(side, side));
    int transparent = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Moves over to the wanted cell: for the disabled About picture with a side of 32, the
            // columns read are 32 to 63.
            const QRgb expected = file.pixel(cell * side + x, y);
            if (expected == ground) {
                // Only the alpha is compared, since the colour stored in a fully transparent pixel
                // does not matter.
                QCOMPARE(qAlpha(picture.pixel(x, y)), 0);
                ++transparent;
            } else {
                QCOMPARE(picture.pixel(x, y), expected);
            }
        }
    }
    // Together these two rule out a picture with no transparent pixel and one with nothing else,
    // where the loop would have tested only one of its branches.
    QVERIFY(transparent > 0);
    QVERIFY(transparent < side * side);
}

QTEST_MAIN(PicturesTest)
#include "pictures_headless_test.moc"
