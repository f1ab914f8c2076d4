// The text of the clipboard or of X11's primary selection, for Paste and the editor's own paste.
// A text that another X11 program offers is looked at by its size first: one whose byte count
// alone puts it beyond the editor's capacity is refused before it is decoded, and where the
// program announces its size, before it is transferred. Elsewhere, and for the program's own
// text, Qt's clipboard reads it.
#pragma once

#include "pastedtext.h"

#include <QClipboard>

namespace lirenza {

// The text, or the capacity message when its size proves it too large; a text within that is
// still to be held to the capacity by the caller.
PastedText clipboardText(QClipboard::Mode mode);

} // namespace lirenza
