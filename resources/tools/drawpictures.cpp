// Draws every picture of Lirenza into the folder given on the command line.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

QImage canvas(int width, int height, QColor ground)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(ground);
    return image;
}

void cogwheel(QPainter &p, QPointF centre, qreal outer, qreal inner, int teeth, qreal angle,
              QColor colour)
{
    QPainterPath path;
    for (int i = 0; i < teeth; ++i) {
        const qreal step = 2 * M_PI / teeth;
        const qreal a = angle + i * step;
        auto at = [&](qreal r, qreal t) {
            return centre + QPointF(r * qCos(t), r * qSin(t));
        };
        if (i == 0)
            path.moveTo(at(inner, a - step * 0.25));
        path.lineTo(at(outer, a - step * 0.15));
        path.lineTo(at(outer, a + step * 0.15));
        path.lineTo(at(inner, a + step * 0.25));
        path.lineTo(at(inner, a + step * 0.75));
    }
    path.closeSubpath();
    path.addEllipse(centre, inner * 0.4, inner * 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void cycleArrows(QPainter &p, QRectF box, qreal width)
{
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(box, 20 * 16, 140 * 16);
    p.drawArc(box, 200 * 16, 140 * 16);
}

QImage programIcon(int size)
{
    QImage image = canvas(size, size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 210));
    p.drawEllipse(QRectF(8, 5, 16, 22));
    cycleArrows(p, QRectF(2, 2, 28, 28), 2);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 5));
    p.drawText(QRectF(8, 8, 16, 16), Qt::AlignCenter, "C\nG7");
    return image;
}

QImage windowIcon()
{
    return canvas(32, 32, Qt::transparent);
}

QImage aboutButton()
{
    const QColor olive(128, 128, 0);
    QImage image = canvas(32, 16, olive);
    QPainter p(&image);
    cogwheel(p, {6, 10}, 6, 4.5, 8, 0, Qt::black);
    cogwheel(p, {12, 5}, 4, 3, 6, 0, Qt::gray);
    cogwheel(p, {22, 10}, 6, 4.5, 8, 0, Qt::gray);
    cogwheel(p, {28, 5}, 4, 3, 6, 0, Qt::lightGray);
    p.end();
    return image;
}

QImage transposeButton()
{
    QImage image = canvas(32, 32, QColor(240, 240, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    cycleArrows(p, QRectF(5, 5, 22, 22), 3);
    return image;
}

void staff(QPainter &p, qreal left, qreal right, qreal top, qreal gap, QColor colour)
{
    p.setPen(QPen(colour, 1));
    for (int line = 0; line < 5; ++line)
        p.drawLine(QPointF(left, top + line * gap), QPointF(right, top + line * gap));
}

QImage figure1()
{
    QImage image = canvas(365, 205, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    staff(p, 10, 355, 40, 8, Qt::blue);
    staff(p, 10, 355, 130, 8, Qt::gray);
    p.setPen(Qt::black);
    p.drawText(60, 105, "C");
    p.drawText(160, 105, "Dm");
    p.drawText(260, 105, "C/E");
    return image;
}

QImage figure23()
{
    QImage image = canvas(529, 235, QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawText(10, 15, "Staff Lyrics");
    p.drawText(280, 15, "Staff Lyrics");
    p.drawText(10, 60, "1 Lyric Line");
    p.drawText(280, 60, "C Dm C/E G/H F D Em D/F# A/C# A");
    return image;
}

QImage figure4()
{
    QImage image = canvas(577, 119, Qt::white);
    QPainter p(&image);
    staff(p, 10, 567, 40, 8, Qt::blue);
    p.setPen(Qt::black);
    const char *names[] = {"C", "Dm", "C/E", "G/H", "C", "G"};
    for (int i = 0; i < 6; ++i)
        p.drawText(60 + i * 85, 25, names[i]);
    return image;
}

QImage wordmark()
{
    QImage image = canvas(100, 31, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setFont(QFont("Liberation Serif", 16, QFont::Bold));
    p.drawText(QRectF(0, 0, 100, 24), Qt::AlignCenter, "Fenwold");
    for (int x = 8; x < 92; x += 3)
        p.fillRect(x, 26, 1, 1, Qt::black);
    return image;
}

QImage cogwheels()
{
    QImage image = canvas(384, 64, QColor(200, 192, 176));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < 6; ++frame) {
        const qreal turn = frame * (2 * M_PI / 12) / 6;
        cogwheel(p, {frame * 64 + 22.0, 42}, 20, 16, 12, turn, Qt::black);
        cogwheel(p, {frame * 64 + 50.0, 20}, 12, 9, 8, -turn * 1.5, Qt::black);
    }
    return image;
}

QImage aboutIcon()
{
    QImage image = canvas(32, 32, Qt::transparent);
    QPainter p(&image);
    cogwheel(p, {16, 16}, 15, 11, 8, 0, Qt::black);
    p.end();
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures <pictures folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const auto rgb = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_RGB888);
    };
    bool ok = save(programIcon(32), dir.filePath("programicon.png"), "PNG")
        && save(windowIcon(), dir.filePath("windowicon.png"), "PNG")
        && save(aboutButton().convertToFormat(QImage::Format_Indexed8),
                dir.filePath("aboutbutton.bmp"), "BMP")
        && save(rgb(transposeButton()), dir.filePath("transposebutton.bmp"), "BMP")
        && save(rgb(figure1()), dir.filePath("figure1.jpg"), "JPG", 90)
        && save(rgb(figure23()), dir.filePath("figure23.jpg"), "JPG", 100)
        && save(rgb(figure4()), dir.filePath("figure4.jpg"), "JPG", 90)
        && save(rgb(wordmark()), dir.filePath("wordmark.bmp"), "BMP")
        && save(rgb(cogwheels()), dir.filePath("cogwheels.bmp"), "BMP")
        && save(aboutIcon(), dir.filePath("abouticon.png"), "PNG");
    return ok ? 0 : 1;
}
