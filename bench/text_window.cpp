// A second yardstick of the start-up benchmark: the bare window with one line of text in Qt's
// default face. The text alone starts fontconfig, FreeType and HarfBuzz, which the bare window
// never needs; the gap between the two yardsticks is what showing any text costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(792, 469);
    QLabel line(QStringLiteral("Lirenza by Fenwold"), &window);
    line.move(56, 8);
    window.show();
    return QApplication::exec();
}
