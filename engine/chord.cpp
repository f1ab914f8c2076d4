/*
 * Decides whether a text is one chord symbol and where its root, suffix and bass lie. buildTable
 * lays out an automaton with a row per state and a column per byte; parseChord settles the root
 * itself, then walks the table over the remaining bytes. The state it stops in tells both whether
 * the text is a chord and how long its bass is.
 */
#include "chord.h"

#include "rules.h"

#include <array>
#include <cstdint>

namespace lirenza::sheet {
namespace {

constexpr bool isRootByte(unsigned c)
{
    return sheet::isRootLetter(static_cast<char>(c));
}

// Where a piece can start.
constexpr State startOfPiece(unsigned c)
{
    if (isDigit(static_cast<char>(c)))
        return Digits;
    switch (c) {
    case 'm':
        return AfterM;
    case 'M':
        return AfterCapM;
    case 'd':
        return AfterD;
    case 'a':
        return AfterA;
    case 's':
        return AfterS;
    case 'o':
        return AfterO;
    case 'n':
        return AfterN;
    case '+':
    case '-':
    case '(':
    case ')':
    case ',':
    case '^':
        return Suffix;
    case '#':
    case 'b':
        return Accidental;
    case '/':
        return Slash;
    case 0xC2:
        return Utf8C2;
    case 0xC3:
        return Utf8C3;
    case 0xCE:
        return Utf8CE;
    case 0xE2:
        return Utf8E2;
    default:
        return Reject;
    }
}

// "aug", "add" or "alt" after their "a".
constexpr State afterA(unsigned c)
{
    return c == 'u' ? AfterAU : c == 'd' ? AfterAD : c == 'l' ? AfterAL : Reject;
}

// Suffix states whose bytes already form whole pieces fall back to piece, so a new piece may
// begin; those inside an unfinished piece fall back to Reject. The Reject row is not written: zero
// initialisation fills it with Reject, the first enumerator, so a failed walk stays failed.
constexpr ChordTable buildTable()
{
    ChordTable table {};
    for (unsigned c = 0; c < 256; ++c) {
        const State piece = startOfPiece(c);
        table[Root][c] = c == '#' || c == 'b' ? RootSharp : piece;
        table[RootSharp][c] = piece;
        table[Suffix][c] = piece;
        table[AfterM][c] = c == 'a' ? AfterMA : c == 'i' ? AfterMI : piece;
        // "d" is tested before afterA, whose AfterAD would lose "ma" followed by "dim". "Cmadd9"
        // goes through AfterM, AfterMA, AfterMAD, Suffix and Digits; "Cmadim" leaves AfterMAD by
        // its "i".
        table[AfterMA][c] = c == 'j' ? Suffix
            : c == 'd'               ? AfterMAD
            : afterA(c) != Reject    ? afterA(c)
                                     : piece;
        table[AfterMAD][c] = c == 'd' ? Suffix : c == 'i' ? AfterDI : Reject;
        // "min", or "mi" and the "n" of "no": "min" goes on as any piece, "o" included.
        table[AfterMI][c] = c == 'n' ? Suffix : piece;
        table[AfterCapM][c] = c == 'a' ? AfterCapMA : piece;
        // Unlike "ma", "Ma" is no piece by itself, so "CMa7" is refused.
        table[AfterCapMA][c] = c == 'j' ? Suffix : afterA(c);
        table[AfterD][c] = c == 'i' ? AfterDI : Reject;
        table[AfterDI][c] = c == 'm' ? Suffix : Reject;
        table[AfterA][c] = afterA(c);
        table[AfterAU][c] = c == 'g' ? Suffix : Reject;
        table[AfterAD][c] = c == 'd' ? Suffix : Reject;
        table[AfterAL][c] = c == 't' ? Suffix : Reject;
        table[AfterS][c] = c == 'u' ? AfterSU : Reject;
        table[AfterSU][c] = c == 's' ? Suffix : Reject;
        table[AfterO][c] = c == 'm' ? AfterOM : piece;
        table[AfterOM][c] = c == 'a' ? AfterMA : c == 'i' ? AfterOMI : piece;
        table[AfterOMI][c] = c == 'n' || c == 't' ? Suffix : piece;
        table[AfterN][c] = c == 'o' ? Suffix : Reject;
        table[Digits][c] = piece;
        table[Accidental][c] = isDigit(static_cast<char>(c)) ? Digits : Reject;
        // Digits go on with the suffix, as in "C6/9"; a root letter opens the bass, after which
        // only its accidental may follow.
        table[Slash][c] = isDigit(static_cast<char>(c)) ? Digits : isRootByte(c) ? Bass : Reject;
        table[Utf8C2][c] = c == 0xB0 ? Suffix : Reject;
        table[Utf8C3][c] = c == 0xB8 ? Suffix : Reject;
        table[Utf8CE][c] = c == 0x94 ? Suffix : Reject;
        table[Utf8E2][c] = c == 0x96 ? Utf8E296 : c == 0x99 ? Utf8E299 : Reject;
        table[Utf8E296][c] = c == 0xB3 ? Suffix : Reject;
        table[Utf8E299][c] = c == 0xAF || c == 0xAD ? Accidental : Reject;
        table[Bass][c] = c == '#' || c == 'b' ? BassSharp : c == 0xE2 ? BassE2 : Reject;
        table[BassSharp][c] = Reject;
        table[BassE2][c] = c == 0x99 ? BassE299 : Reject;
        table[BassE299][c] = c == 0xAF || c == 0xAD ? BassSign : Reject;
        table[BassSign][c] = Reject;
        table[BassAlone][c] = isRootByte(c) ? Bass : Reject;
    }
    return table;
}

} // namespace

// constinit has the table built at compile time, so it is ready before any dynamic initialisation
// runs.
constinit const ChordTable ChordTransitions = buildTable();

bool parseChord(std::string_view text, ChordShape &shape)
{
    // suffixEnd has 32 bits and could not hold the offsets of a longer text.
    if (text.empty() || text.size() > UINT32_MAX)
        return false;
    State state;
    std::size_t at;
    if (sheet::isRootLetter(text[0])) {
        // An accidental right after the root letter belongs to the root, so "Cb5" is C flat with
        // the suffix "5", not C with "b5".
        const std::size_t accidental = accidentalAt(text, 1);
        state = accidental == 0 ? Root : RootSharp;
        at = 1 + accidental;
    } else if (text[0] == '/') {
        state = BassAlone;
        at = 1;
    } else {
        return false;
    }
    const std::size_t rootSize = state == BassAlone ? 0 : at;
    for (; at < text.size() && state != Reject; ++at)
        state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
    // shape is left untouched on failure. A "/" alone stays in BassAlone, which does not accept.
    if ((AcceptingStates >> state & 1) == 0)
        return false;
    const std::size_t bassSize = state == Bass ? 1
        : state == BassSharp                   ? 2
        : state == BassSign                    ? 4
                                               : 0;
    shape.rootSize = static_cast<std::uint8_t>(rootSize);
    shape.bassSize = static_cast<std::uint8_t>(bassSize);
    // For "F#m7/C#", 7 bytes with a bass of 2, this is 7 - 2 - 1 = 4, so the suffix [2, 4) is
    // "m7". "C6/9" stops in Digits, so it has no bass and its suffix runs to the end.
    shape.suffixEnd = static_cast<std::uint32_t>(text.size() - bassSize - (bassSize != 0 ? 1 : 0));
    return true;
}

} // namespace lirenza::sheet
