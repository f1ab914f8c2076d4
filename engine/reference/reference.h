// A plain, slow transposer that follows the written rules step by step, with no table of
// results and no fast path. The engine's tests and fuzz targets compare the engine against it.
#pragma once

#include "transposer.h"

#include <string>

namespace lirenza::reference {

// Normalise, search the name tables, move with one wrap, write: one root name at a time.
std::string transposeRoot(const std::string &root, const TransposeOptions &options);

// The character walk over the whole text, calling transposeRoot for each root.
std::string transposeText(const std::string &text, const TransposeOptions &options);

} // namespace lirenza::reference
