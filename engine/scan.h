// The sheet pass's scanning primitives: each finds the next byte of a kind, the way memchr
// finds one byte. Where the processor has them, vector instructions look at 16 bytes at a
// time; each has a plain twin, which the other builds use and a test compares it with.
#pragma once

namespace lirenza::scan {

// The first LF in [at, end), or end.
const char *findLineEnd(const char *at, const char *end);

// The first byte in [at, end) that may start a chord, chords in parentheses or a bracket: A to
// H, "/", "(" or "["; or end.
const char *findChordStart(const char *at, const char *end);

namespace plain {
const char *findChordStart(const char *at, const char *end);
} // namespace plain

} // namespace lirenza::scan
