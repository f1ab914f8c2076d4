// The grammar of one chord symbol in a chord sheet: Root Suffix ["/" Root], or "/" Root alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lirenza::sheet {

// A note as a notation other than English writes it.
struct WrittenNote
{
    std::uint8_t size = 0;
    // Letters: the position, 1 (C) to 12. Numbers: the semitones above the key, 0 to 11.
    std::uint8_t pitch = 0;
    std::uint8_t degree = 0; // numbers: 1 to 7 as written
    char accidental = 0;     // "#" or "b", also for "♯", "♭", "is", "es" and "s"
    bool signs = false;      // "♯" or "♭"
    bool lower = false;      // a German root or a numeral in lower case
    bool upper = false;      // a Latin name in capitals
};

// Where the parts of a chord stand in its text.
struct ChordShape
{
    std::uint32_t suffixEnd = 0; // the suffix is [rootSize, suffixEnd); a bass follows a "/" there
    std::uint8_t rootSize = 0;   // 0 for a bass alone, 1, 2 with "#" or "b", 4 with "♯" or "♭"
    std::uint8_t bassSize = 0;   // 0 without a bass, else 1, 2 or 4 like the root

    // Written with "♯" or "♭": the moved notes are written with them too.
    bool inKind() const { return rootSize == 4 || bassSize == 4; }

    // Read in another notation than English: the notes as written.
    WrittenNote root;
    WrittenNote bass;
};

// The UTF-8 bytes of the signs that a chord may be written with.
inline constexpr std::string_view SharpSign = "\u266F";    // ♯
inline constexpr std::string_view FlatSign = "\u266D";     // ♭
inline constexpr std::string_view TriangleSign = "\u25B3"; // △

// The grammar is read by a table-driven automaton, a load per byte.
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

// The size of the accidental that starts with each byte: 1 for "#" or "b", 3 for "♯" or "♭".
// A table, not a test: whether a root has an accidental follows no pattern.
inline constexpr std::array<std::uint8_t, 256> AccidentalSizes = [] {
    std::array<std::uint8_t, 256> sizes {};
    sizes['#'] = 1;
    sizes['b'] = 1;
    sizes[0xE2] = 3;
    return sizes;
}();

// The size of the accidental that text holds at at: 1 for "#" or "b", 3 for "♯" or "♭", else 0.
inline std::size_t accidentalAt(std::string_view text, std::size_t at)
{
    const std::size_t size =
        at < text.size() ? AccidentalSizes[static_cast<unsigned char>(text[at])] : 0;
    if (size == 3) [[unlikely]]
        return text.substr(at, SharpSign.size()) == SharpSign
                || text.substr(at, FlatSign.size()) == FlatSign
            ? 3
            : 0;
    return size;
}

// Whether text is one whole chord: a root (a letter A to H and at most one "#", "b", "♯" or
// "♭", taken greedily), a suffix of pieces, and a bass root after a "/" that ends the text; or
// "/" and a bass root alone. The pieces are maj min dim aug sus add alt ma mi Maj omit no m M o
// + - ( ) , ^ ° ø Δ △, a run of digits, or "#", "b", "♯", "♭" or "/" and a run of digits. Texts
// of 4 GiB or more are no chords.
bool parseChord(std::string_view text, ChordShape &shape);

// Minor: the suffix starts with "-", or its cut into pieces starts with "m", "mi" or "min"
// (not "ma" or "maj"). A bass alone is major.
inline bool isMinorSuffix(std::string_view suffix)
{
    if (suffix.starts_with('-'))
        return true;
    if (!suffix.starts_with('m'))
        return false;
    // After "ma" only "maj", "ma" itself, or "m" and "aug", "add", "alt" can follow.
    return !suffix.starts_with("ma") || suffix.starts_with("maug") || suffix.starts_with("madd")
        || suffix.starts_with("malt");
}

} // namespace lirenza::sheet
