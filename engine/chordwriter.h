// How the kinds of line that hold chords are written: each chord with its notes moved, chord
// lines with their columns kept, key lines.
#pragma once

#include "keys.h"
#include "lines.h"
#include "output.h"

#include <array>
#include <string_view>
#include <vector>

namespace lirenza::sheet {

class ChordWriter
{
public:
    ChordWriter(Spelling &spelling, const SheetOptions &options)
        : m_spelling(spelling)
        , m_from(options.From)
        , m_to(options.To)
        , m_useB(options.Transpose.UseB)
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
    template<bool Padded>
    void writeEnglish(std::string_view chord, const ChordShape &shape, Output &out);
    void chordsInParentheses(std::string_view token, Output &out);
    // A chord read in from and written in to, where either is not English.
    template<bool Padded>
    void letters(std::string_view chord, const ChordShape &shape, const WrittenNote &root,
                 const WrittenNote &bass, Notation to, const Spelling::Move &move, Output &out);
    template<bool Padded>
    void lettersFromEnglish(std::string_view chord, const ChordShape &shape, Notation to,
                            const Spelling::Move &move, Output &out);
    template<bool Padded>
    void spelledOut(std::string_view chord, const ChordShape &shape, Notation from, Notation to,
                    const Spelling::Move &move, Output &out);
    template<bool Padded>
    void named(std::string_view chord, const ChordShape &shape, Notation from, Notation to,
               Output &out);
    bool english() const { return m_from == Notation::English && m_to == Notation::English; }

    Spelling &m_spelling;
    Notation m_from;
    Notation m_to;
    bool m_useB;
    std::vector<std::size_t> m_partEnds;
    // What lettersFromEnglish writes each position as, under the move and notation it was built
    // for.
    std::array<NoteText, 12> m_movedNames {};
    Spelling::Move m_namesMove {.amount = -1};
    Notation m_namesTo = Notation::English;
};

} // namespace lirenza::sheet
