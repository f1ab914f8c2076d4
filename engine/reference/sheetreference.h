// A plain reading of the chord sheet rules, one whole file at a time: lines split first, tokens
// listed, each rule tried as written. The engine's sheet pass is compared against it.
#pragma once

#include "sheet.h"

#include <string>
#include <vector>

namespace lirenza::reference {

// Whether text is one whole chord in the notation, read piece by piece as the rules describe it.
bool isChord(const std::string &text, Notation notation = Notation::English);

// One whole file of a chord sheet; the file's notes are appended to notes where given.
std::string transposeSheet(const std::string &text, const SheetOptions &options,
                           std::vector<SheetNote> *notes = nullptr);

} // namespace lirenza::reference
