// Chord sheets for the benchmarks: chord lines over lyric lines, as a song book holds them.
#pragma once

#include <cstddef>
#include <string>

namespace lirenza::bench {

// Exactly size bytes of CR LF lines: a chord line, then a lyric line, and so on, now and then a
// heading. The same size and seed always give the same text.
std::string makeChordSheet(std::size_t size, unsigned seed = 1);

} // namespace lirenza::bench
