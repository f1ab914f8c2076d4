// The grammar of one chord symbol in a chord sheet: Root Suffix ["/" Root], or "/" Root alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lirenza::sheet {

// Where the parts of a chord stand in its text.
struct ChordShape
{
    std::size_t rootSize = 0;  // 0 for a bass alone, 1, 2 with "#" or "b", 4 with "♯" or "♭"
    std::size_t suffixEnd = 0; // the suffix is [rootSize, suffixEnd); a bass follows a "/" there
    std::size_t bassSize = 0;  // 0 without a bass, else 1, 2 or 4 like the root

    // Written with "♯" or "♭": the moved notes are written with them too.
    bool inKind() const { return rootSize == 4 || bassSize == 4; }
    // A bass alone, or a sign of three bytes: the chord is written by the slower way.
    bool unusual() const { return rootSize - 1 > 1 || bassSize > 2; }
};

// The UTF-8 bytes of the signs that a chord may be written with.
inline constexpr std::string_view SharpSign = "\u266F";    // ♯
inline constexpr std::string_view FlatSign = "\u266D";     // ♭
inline constexpr std::string_view TriangleSign = "\u25B3"; // △

// The grammar is read by a table-driven automaton, a load per byte and no branch on the bytes.
// The suffix is a chord's suffix when any cut into pieces accepts it; where pieces overlap
// ("ma" and "m" "add", "mi" "no" and "min" "o", "o" "mi" and "omit") a state stands for every
// piece that the bytes so far may still be in.
enum State : std::uint8_t {
    Reject,
    Root,       // a root letter; accepts
    RootSharp,  // a root letter and its accidental; accepts
    Suffix,     // between two pieces; accepts
    AfterM,     // "m"; accepts
    AfterMA,    // "ma", or "m" and the "a" of "aug", "add", "alt"; accepts
    AfterMAD,   // "ma" "d" of "dim", or "m" "ad" of "add"
    AfterMI,    // "mi"; accepts
    AfterCapM,  // "M"; accepts
    AfterCapMA, // "Ma" of "Maj", or "M" and the "a" of "aug", "add", "alt"
    AfterD,     // "d" of "dim"
    AfterDI,    // "di"
    AfterA,     // "a" of "aug", "add", "alt"
    AfterAU,    // "au"
    AfterAD,    // "ad"
    AfterAL,    // "al"
    AfterS,     // "s" of "sus"
    AfterSU,    // "su"
    AfterO,     // "o", which may start "omit"; accepts
    AfterOM,    // "o" "m", or "om" of "omit"; accepts
    AfterOMI,   // "o" "mi", or "omi" of "omit"; accepts
    AfterN,     // "n" of "no"
    Digits,     // a run of digits; accepts
    Accidental, // "#", "b", "♯" or "♭" that must take digits
    Slash,      // "/": digits, or the bass root
    Utf8C2,     // first byte of the degree sign
    Utf8C3,     // first byte of o with stroke
    Utf8CE,     // first byte of delta
    Utf8E2,     // first byte of the triangle, "♯" and "♭"
    Utf8E296,   // two bytes of the triangle
    Utf8E299,   // two bytes of "♯" or "♭"
    Bass,       // the bass letter; accepts
    BassSharp,  // the bass letter and "#" or "b"; accepts
    BassE2,     // the bass letter and the first byte of "♯" or "♭"
    BassE299,   // the bass letter and two bytes of "♯" or "♭"
    BassSign,   // the bass letter and "♯" or "♭"; accepts
    BassAlone,  // a "/" that starts the chord: only a bass root follows
    StateCount
};

using ChordTable = std::array<std::array<State, 256>, StateCount>;
extern const ChordTable ChordTransitions;

inline constexpr std::uint64_t AcceptingStates = 1ull << Root | 1ull << RootSharp | 1ull << Suffix
    | 1ull << AfterM | 1ull << AfterMA | 1ull << AfterMI | 1ull << AfterCapM | 1ull << AfterO
    | 1ull << AfterOM | 1ull << AfterOMI | 1ull << Digits | 1ull << Bass | 1ull << BassSharp
    | 1ull << BassSign;

// The size of the accidental that text holds at at: 1 for "#" or "b", 3 for "♯" or "♭", else 0.
inline std::size_t accidentalAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    if (text[at] == '#' || text[at] == 'b')
        return 1;
    if (text[at] == '\xE2' && text.size() - at >= 3 && text[at + 1] == '\x99'
        && (text[at + 2] == '\xAF' || text[at + 2] == '\xAD'))
        return 3;
    return 0;
}

// Whether text is one whole chord. A root is a letter A to H and at most one "#", "b", "♯" or
// "♭", taken greedily. The suffix is any sequence of the pieces maj min dim aug sus add alt ma
// mi Maj omit no m M o + - ( ) , ^ ° ø Δ △, a run of digits, or "#", "b", "♯", "♭" or "/" and a
// run of digits. It ends at the end of text, or at a "/" followed by a bass root that ends the
// text. "/" and a bass root alone are a chord too.
inline bool parseChord(std::string_view text, ChordShape &shape)
{
    if (text.empty())
        return false;
    State state;
    std::size_t rootSize;
    std::size_t at;
    if (static_cast<unsigned char>(text[0] - 'A') <= 'H' - 'A') {
        // The root is read without the table and without a branch on its accidental, which is
        // as likely as not: a chord is 2 to 4 bytes long, so every step of the table counts.
        const bool accidental = text.size() > 1 && (text[1] == '#' || text[1] == 'b');
        state = accidental ? RootSharp : Root;
        rootSize = accidental ? 2 : 1;
        if (text.size() > 3 && text[1] == '\xE2' && accidentalAt(text, 1) == 3) [[unlikely]] {
            state = RootSharp;
            rootSize = 4;
        }
        at = rootSize;
    } else if (text[0] == '/') {
        state = BassAlone;
        rootSize = 0;
        at = 1;
    } else {
        return false;
    }
    for (; at < text.size(); ++at)
        state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
    if ((AcceptingStates >> state & 1) == 0)
        return false;
    const std::size_t bassSize = state == Bass ? 1
        : state == BassSharp                   ? 2
        : state == BassSign                    ? 4
                                               : 0;
    shape.rootSize = rootSize;
    shape.bassSize = bassSize;
    shape.suffixEnd = text.size() - bassSize - (bassSize != 0 ? 1 : 0);
    return true;
}

// Minor: the suffix starts with "-", or its cut into pieces starts with "m", "mi" or "min"
// (not "ma" or "maj"). A bass alone is major.
bool isMinorSuffix(std::string_view suffix);

} // namespace lirenza::sheet
