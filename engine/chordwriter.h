// How the kinds of line that hold chords are written: each chord with its notes moved, chord
// lines with their columns kept, key lines.
#pragma once

#include "keys.h"
#include "lines.h"
#include "output.h"

#include <string_view>
#include <vector>

namespace lirenza::sheet {

class ChordWriter
{
public:
    explicit ChordWriter(Spelling &spelling)
        : m_spelling(spelling)
    { }

    // The chord with its root and bass moved and its suffix as it stands. A chord written with
    // "♯" or "♭" has its new notes written with them too.
    void chord(std::string_view chord, const ChordShape &shape, Output &out);

    // A chord line: every chord moves, and a token after a gap of spaces starts at its old
    // column, counted in characters, while a space stays before it, else one space after the
    // token before it. Other gaps, the closing remark and the ends of the line are copied.
    void chordLine(const LineTokens &line, Output &out);

    void keyLine(std::string_view content, const KeyDirective &key, Output &out);

private:
    // Padded: the chord stands where 16 bytes may be read at any of its places.
    template<bool Padded>
    void write(std::string_view chord, const ChordShape &shape, Output &out);
    void chordsInParentheses(std::string_view token, Output &out);
    void note(std::string_view note, const RootTable &table, bool inKind, Output &out);

    Spelling &m_spelling;
    std::vector<std::size_t> m_partEnds;
};

} // namespace lirenza::sheet
