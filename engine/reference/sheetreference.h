// A plain reading of the chord sheet rules, one whole file at a time: lines split first, tokens
// listed, each rule tried as written. The engine's sheet pass is compared against it.
#pragma once

#include "sheet.h"

#include <string>

namespace lirenza::reference {

// Whether text is one whole chord, read piece by piece as the rules describe it.
bool isChord(const std::string &text);

// One whole file of a chord sheet.
std::string transposeSheet(const std::string &text, const SheetOptions &options);

} // namespace lirenza::reference
