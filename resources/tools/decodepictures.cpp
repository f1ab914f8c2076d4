// Decodes the pictures that the window shows at start, when the program is built:
//   decode-pictures SOURCE_DIR OUTPUT_DIR PICTURE...
// reads each SOURCE_DIR/PICTURE in the format its name gives and writes OUTPUT_DIR/PICTURE in
// the form of ../decodedpicture.h.
#include "decodedpicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fputs("usage: decode-pictures SOURCE_DIR OUTPUT_DIR PICTURE...\n", stderr);
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const QString picture = QString::fromLocal8Bit(argv[i]);
        const QString from = source.filePath(picture);
        QImageReader reader(from, QFileInfo(from).suffix().toLatin1());
        const QImage image = reader.read();
        const QByteArray bytes =
            image.isNull() ? QByteArray() : lirenza::decodedpicture::write(image);
        const QString to = output.filePath(picture);
        QFile file(to);
        if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(to).path())
            || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
            || !file.flush()) {
            std::fprintf(stderr, "decode-pictures: %s: %s\n", qPrintable(picture),
                         image.isNull() ? qPrintable(reader.errorString())
                                        : qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
