// Loading a text file: the checks, the cut at NUL and the decoding; the line breaks follow the
// rules of plaintext.h.
#pragma once

#include "editorcapacity.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace lirenza {

// The text before the first NUL byte.
std::string_view cutAtNul(std::string_view bytes);

// Valid UTF-8 is decoded as UTF-8, a byte order mark kept as a character; anything else is
// taken one byte per character as Windows-1252.
QString decodeText(std::string_view bytes);

// The cut, the line breaks made CR LF, the decoding, in that order: the whole text a file's
// bytes give in the editor.
QString editorTextFromFile(std::string_view bytes);

struct LoadedFile
{
    QString text;
    QString error; // the failure message without its full stop; empty on success
};

// Reads a regular file read-only and whole. Refuses anything that is not a regular file, a
// file that another process holds a write lock on, and a text beyond the capacity; a file of
// more bytes than the capacity before reading it.
LoadedFile loadTextFile(const QString &path, const EditorCapacity &capacity = Capacity);

// The same for a file named by its bytes, which need not be valid UTF-8 (a name from the
// command line); messages show shownPath.
LoadedFile loadTextFile(const QByteArray &nativePath, const QString &shownPath,
                        const EditorCapacity &capacity = Capacity);

} // namespace lirenza
