// What Paste puts into the editor, and what the editor's own paste, middle click and drop put
// into it: the text read as a file's contents are, cut at its first NUL and held to the
// editor's capacity.
#pragma once

#include "editorcapacity.h"
#include "textfile.h"

#include <QString>
#include <QStringView>

namespace lirenza {

using PastedText = LoadedFile;

// A text of more bytes than the capacity is refused whole, also where a NUL would cut it
// short, as a file of that many bytes is.
PastedText pastedText(QString clipboard, const EditorCapacity &capacity = Capacity);

// The text put in between the editor's text before and after it: taken when the whole text
// that results is within the capacity. A text of more characters than the capacity has bytes
// is refused before it is measured.
PastedText insertedText(QString text, QStringView before, QStringView after,
                        const EditorCapacity &capacity = Capacity);

// The most bytes of UTF-8 that may decode to a text within the capacity: a text of more is
// refused before it is decoded. Decoding drops at most a byte order mark (and the clipboard a
// final NUL), every other byte gives at least one byte, and a paragraph separator, the largest
// shrink, counts as a line break of two bytes for its three.
qint64 utf8ByteLimit(const EditorCapacity &capacity = Capacity);

} // namespace lirenza
