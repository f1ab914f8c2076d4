// The grammar of one chord symbol in a chord sheet: Root Suffix ["/" Root].
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lirenza::sheet {

// Where the parts of a chord stand in its text.
struct ChordShape
{
    std::size_t rootSize = 0;  // 1, or 2 with an accidental
    std::size_t suffixEnd = 0; // the suffix is [rootSize, suffixEnd); a bass follows a "/" there
    std::size_t bassSize = 0;  // 0 without a bass, else 1 or 2
};

// The grammar is read by a table-driven automaton, a load per byte and no branch on the bytes.
// Reading the suffix greedily accepts exactly what any split into pieces accepts: no piece is
// the start of a longer one that could fail where the shorter one goes on ("ma" goes on only as
// "maj", "mi" only as "min", and a run of digits only as digits), so the states follow the pieces
// byte by byte.
enum State : std::uint8_t {
    Reject,
    Start,
    Root,       // a root letter; accepts
    RootSharp,  // a root letter and its accidental; accepts
    Suffix,     // between two pieces; accepts
    AfterM,     // "m"; accepts
    AfterMA,    // "ma": "maj", or "m" and then "aug", "add" or "alt"
    AfterMI,    // "mi": "min"
    AfterD,     // "d" of "dim"
    AfterDI,    // "di"
    AfterA,     // "a" of "aug", "add", "alt"
    AfterAU,    // "au"
    AfterAD,    // "ad"
    AfterAL,    // "al"
    AfterS,     // "s" of "sus"
    AfterSU,    // "su"
    Digits,     // a run of digits; accepts
    Accidental, // "#" or "b" that must take digits
    Slash,      // "/": digits, or the bass root
    Utf8B0,     // 0xC2 of the degree sign
    Utf8B8,     // 0xC3 of o with stroke
    Utf894,     // 0xCE of delta
    Bass,       // the bass letter; accepts
    BassSharp,  // the bass letter and its accidental; accepts
    StateCount
};

using ChordTable = std::array<std::array<State, 256>, StateCount>;
extern const ChordTable ChordTransitions;

inline constexpr std::uint32_t AcceptingStates = 1u << Root | 1u << RootSharp | 1u << Suffix
    | 1u << AfterM | 1u << Digits | 1u << Bass | 1u << BassSharp;

// Whether text is one whole chord. A root is a letter A to H and at most one "#" or "b", taken
// greedily. The suffix is read left to right taking the longest of: maj min dim aug sus add alt
// m M o + - ( ) , ° ø Δ, a run of digits, or "#", "b" or "/" and a run of digits. It ends at the
// end of text, or at a "/" followed by a bass root that ends the text.
inline bool parseChord(std::string_view text, ChordShape &shape)
{
    if (text.empty() || static_cast<unsigned char>(text[0] - 'A') > 'H' - 'A')
        return false;
    // The root is read without the table and without a branch on its accidental, which is as
    // likely as not: a chord is 2 to 4 bytes long, so every step of the table counts.
    const bool accidental = text.size() > 1 && (text[1] == '#' || text[1] == 'b');
    State state = accidental ? RootSharp : Root;
    shape.rootSize = accidental ? 2 : 1;
    for (std::size_t at = shape.rootSize; at < text.size(); ++at)
        state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
    if ((AcceptingStates >> state & 1) == 0)
        return false;
    shape.bassSize = state == Bass ? 1 : state == BassSharp ? 2 : 0;
    shape.suffixEnd = text.size() - shape.bassSize - (shape.bassSize != 0 ? 1 : 0);
    return true;
}

// Minor: the suffix starts with "m" but not "maj", or with "-".
bool isMinorSuffix(std::string_view suffix);

} // namespace lirenza::sheet
