// A test's input file with the given bytes, in a temporary folder; its path.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}
