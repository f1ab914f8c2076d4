// The program's pictures on screens of every density: where a pixel has more than one device
// pixel, each picture is drawn from its double-size version, never enlarged from the small one.
// Runs at the scale factors 1, 1.5 and 2.
#include "aboutbox.h"
#include "animatedpicture.h"
#include "bitmaps.h"
#include "decodedpicture.h"
#include "mainform.h"

#include <QApplication>
#include <QImageReader>
#include <QPushButton>
#include <QResource>
#include <QTest>

#include <cstring>

namespace {

bool dense()
{
    return qGuiApp->devicePixelRatio() > 1.0;
}

QString doubleSize(const QString &path)
{
    const auto dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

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
    void startupPicturesComeDecoded_data();
    void startupPicturesComeDecoded();
    void decodedFormRefusesDamagedBytes_data();
    void decodedFormRefusesDamagedBytes();
};

void PicturesTest::everyPictureFitsTheScreen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("program icon") << ":/pictures/programicon.png" << QSize(32, 32);
    QTest::newRow("About button") << ":/pictures/aboutbutton.bmp" << QSize(32, 16);
    QTest::newRow("Transpose button") << ":/pictures/transposebutton.bmp" << QSize(32, 32);
    QTest::newRow("figure 1") << ":/pictures/figure1.jpg" << QSize(365, 205);
    QTest::newRow("figures 2 and 3") << ":/pictures/figure23.jpg" << QSize(529, 235);
    QTest::newRow("figure 4") << ":/pictures/figure4.jpg" << QSize(577, 119);
    QTest::newRow("wordmark") << ":/pictures/wordmark.bmp" << QSize(100, 31);
    QTest::newRow("cogwheels") << ":/pictures/cogwheels.bmp" << QSize(384, 64);
    QTest::newRow("About box icon") << ":/pictures/abouticon.png" << QSize(32, 32);
}

void PicturesTest::everyPictureFitsTheScreen()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QPixmap picture = lirenza::picture(path);
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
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
    QCOMPARE(pixels(form.TransposeButton->icon().pixmap(QSize(32, 32), ratio)), pixels(transpose));

    const QPixmap about = lirenza::bitmapWithTransparentColour(
        dense() ? QStringLiteral(":/pictures/aboutbutton@2x.bmp")
                : QStringLiteral(":/pictures/aboutbutton.bmp"));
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
    QList<QSize> sizes {small.size()};
    if (dense() && hasDoubleSize)
        sizes << small.size() * 2;
    QCOMPARE(icon.availableSizes(), sizes);
    QCOMPARE(pixels(icon.pixmap(small.size(), 1.0)), pixels(small));
    if (dense() && hasDoubleSize)
        QCOMPARE(pixels(icon.pixmap(small.size(), 2.0)), pixels(QImage(doubleSize(path))));
}

void PicturesTest::animationKeepsItsFrameSize()
{
    TAboutBox box(nullptr);
    box.VrAnimate1->setRunning(false);
    QCOMPARE(box.VrAnimate1->frameSize(), QSize(64, 64));
    if (box.VrAnimate1->devicePixelRatio() != 2.0)
        return;
    // At twice the density the first frame is the double-size sheet's first cell, pixel for pixel.
    const QImage shown = box.VrAnimate1->grab().toImage().copy(0, 0, 128, 128);
    const QImage cell = QImage(QStringLiteral(":/pictures/cogwheels@2x.bmp")).copy(0, 0, 128, 128);
    QCOMPARE(pixels(shown), pixels(cell));
}

// The pictures that the window shows at start are there decoded, uncompressed, pixel for pixel
// the pictures their files hold.
void PicturesTest::startupPicturesComeDecoded_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name :
         {"programicon.png", "programicon@2x.png", "windowicon.png", "aboutbutton.bmp",
          "aboutbutton@2x.bmp", "transposebutton.bmp", "transposebutton@2x.bmp"})
        QTest::newRow(name) << QStringLiteral(":/pictures/") + QLatin1String(name);
}

void PicturesTest::startupPicturesComeDecoded()
{
    QFETCH(QString, path);
    const QResource decoded(QStringLiteral(":/pixels/") + path.mid(2));
    QVERIFY(decoded.isValid());
    QCOMPARE(decoded.compressionAlgorithm(), QResource::NoCompression);
    const QImage image =
        lirenza::decodedpicture::read(QByteArrayView(decoded.data(), decoded.size()));
    QImageReader reader(path, path.endsWith(QLatin1String(".png")) ? "png" : "bmp");
    QImage file = reader.read();
    QVERIFY(!file.isNull());
    file.setDevicePixelRatio(1.0); // the name's "@2x" is for the program to read
    QCOMPARE(pixels(image), pixels(file));
}

void PicturesTest::decodedFormRefusesDamagedBytes_data()
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 128));
    const QByteArray good = lirenza::decodedpicture::write(picture);
    QVERIFY(!lirenza::decodedpicture::read(good).isNull());
    const auto withField = [&good](int offset, quint32 value) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    constexpr int Width = 4, Height = 8, Format = 12;

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("half a header") << good.left(8);
    QTest::newRow("another kind of file") << QByteArray("\x89PNG").append(good.mid(4));
    QTest::newRow("no width") << withField(Width, 0);
    QTest::newRow("a side of 5000 pixels") << withField(Height, 5000);
    QTest::newRow("a format of 8 bits") << withField(Format, QImage::Format_Indexed8);
    QTest::newRow("a line missing") << good.chopped(3 * 4);
    QTest::newRow("a byte too many") << good + '\0';
}

void PicturesTest::decodedFormRefusesDamagedBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(lirenza::decodedpicture::read(bytes).isNull());
}

QTEST_MAIN(PicturesTest)
#include "pictures_headless_test.moc"
