// What the engine's passes share behind the public header.
#pragma once

#include "transposer.h"

#include <string_view>

namespace lirenza {

// The position (1 to 12) that a root name, read as TransposeRoot reads it, moves to; 0 when
// the name is not a root name.
int TransposedPosition(std::string_view root, const TransposeOptions &options);

} // namespace lirenza
