// What Paste puts into the editor: the clipboard's text read as a file's contents are, cut at
// its first NUL and held to the editor's capacity.
#pragma once

#include "editorcapacity.h"
#include "textfile.h"

#include <QString>

namespace lirenza {

using PastedText = LoadedFile;

// A text of more bytes than the capacity is refused whole, also where a NUL would cut it
// short, as a file of that many bytes is.
PastedText pastedText(QString clipboard, const EditorCapacity &capacity = Capacity);

} // namespace lirenza
