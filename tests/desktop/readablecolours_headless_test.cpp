// Readable colours under light and dark schemes.
#include "readablecolours.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWidget>

// Checks contrast ratios against worked values, then uses the same measure to judge the functions
// that adjust colours: what they return or set must reach ReadableContrast on its ground. The two
// widget tests set a light and a dark palette themselves, so they do not depend on the desktop's
// scheme, and read the palette back after the call.
class ReadableColoursTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresContrast_data();
    void measuresContrast();
    void makesTextReadable_data();
    void makesTextReadable();
    void keepsLightGroundsAndLightensDarkOnes();
    void keepsReadableTextAndDarkensTheRest();
};

void ReadableColoursTest::measuresContrast_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // White has luminance 1 and black 0, so the ratio is 1.05 / 0.05 = 21, and swapping the
    // colours must not change it.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0, 255, 255) << QColor(0, 255, 255) << 1.0;
    // Blue has luminance 0.0722, which gives 1.05 / 0.1222 = 8.59.
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    QTest::newRow("grey on white") << QColor(128, 128, 128) << QColor(Qt::white) << 3.95;
}

void ReadableColoursTest::measuresContrast()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // The table's ratios are rounded to two decimals, hence the tolerance.
    QVERIFY2(std::abs(lirenza::contrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(lirenza::contrastRatio(first, second))));
}

void ReadableColoursTest::makesTextReadable_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("unchanged");
    // Blue already has a ratio of about 7.5 on this face and must come back untouched; on the dark
    // face below it has only about 1.4.
    QTest::newRow("link blue on a light face")
        << QColor(0, 0, 255) << QColor(239, 239, 239) << true;
    QTest::newRow("link blue on a dark face") << QColor(0, 0, 255) << QColor(53, 53, 53) << false;
    QTest::newRow("link blue on black") << QColor(0, 0, 255) << QColor(Qt::black) << false;
    QTest::newRow("yellow on white") << QColor(255, 255, 0) << QColor(Qt::white) << false;
}

void ReadableColoursTest::makesTextReadable()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, ground);
    QFETCH(bool, unchanged);
    const QColor readable = lirenza::readableOn(wanted, ground);
    QVERIFY(lirenza::contrastRatio(readable, ground) >= lirenza::ReadableContrast);
    QCOMPARE(readable == wanted, unchanged);
    // Switching to plain black or white would pass the contrast check too, but a grey has hue -1
    // while blue has 240, so this demands that the hue survives.
    if (!unchanged)
        QCOMPARE(readable.toHsl().hslHue(), wanted.toHsl().hslHue());
}

void ReadableColoursTest::keepsLightGroundsAndLightensDarkOnes()
{
    QWidget lightScheme;
    QPalette light = lightScheme.palette();
    light.setColor(QPalette::Base, QColor(252, 252, 252));
    lightScheme.setPalette(light);
    lirenza::keepGroundLight(&lightScheme, QPalette::Base);
    QCOMPARE(lightScheme.palette().color(QPalette::Base), QColor(252, 252, 252));

    QWidget darkScheme;
    QPalette dark = darkScheme.palette();
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    darkScheme.setPalette(dark);
    lirenza::keepGroundLight(&darkScheme, QPalette::Base);
    const QColor ground = darkScheme.palette().color(QPalette::Base);
    // A dark ground is replaced by the style's own standard colour, not by a lightened shade of
    // the dark one.
    QCOMPARE(ground, QApplication::style()->standardPalette().color(QPalette::Base));
    QVERIFY(lirenza::contrastRatio(Qt::black, ground) >= lirenza::ReadableContrast);
}

void ReadableColoursTest::keepsReadableTextAndDarkensTheRest()
{
    // On this grey black text has a ratio of about 5.3 and is kept, while the near-white text
    // below reaches only about 3.85 and is turned black.
    const QColor grey(128, 128, 128);
    QWidget lightScheme;
    QPalette light = lightScheme.palette();
    light.setColor(QPalette::WindowText, Qt::black);
    lightScheme.setPalette(light);
    lirenza::keepTextReadable(&lightScheme, grey);
    QCOMPARE(lightScheme.palette().color(QPalette::WindowText), QColor(Qt::black));

    QWidget darkScheme;
    QPalette dark = darkScheme.palette();
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    darkScheme.setPalette(dark);
    lirenza::keepTextReadable(&darkScheme, grey);
    QCOMPARE(darkScheme.palette().color(QPalette::WindowText), QColor(Qt::black));
}

QTEST_MAIN(ReadableColoursTest)
#include "readablecolours_headless_test.moc"
