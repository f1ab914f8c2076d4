#include "chord.h"

#include <array>
#include <cstdint>

namespace lirenza::sheet {
namespace {

constexpr bool isRootLetter(unsigned c)
{
    return c >= 'A' && c <= 'H';
}

constexpr bool isDigit(unsigned c)
{
    return c >= '0' && c <= '9';
}

// Where a piece can start.
constexpr State startOfPiece(unsigned c)
{
    if (isDigit(c))
        return Digits;
    switch (c) {
    case 'm':
        return AfterM;
    case 'd':
        return AfterD;
    case 'a':
        return AfterA;
    case 's':
        return AfterS;
    case 'M':
    case 'o':
    case '+':
    case '-':
    case '(':
    case ')':
    case ',':
        return Suffix;
    case '#':
    case 'b':
        return Accidental;
    case '/':
        return Slash;
    case 0xC2:
        return Utf8B0;
    case 0xC3:
        return Utf8B8;
    case 0xCE:
        return Utf894;
    default:
        return Reject;
    }
}

constexpr ChordTable buildTable()
{
    ChordTable table {};
    for (unsigned c = 0; c < 256; ++c) {
        table[Start][c] = isRootLetter(c) ? Root : Reject;
        table[Root][c] = c == '#' || c == 'b' ? RootSharp : startOfPiece(c);
        table[RootSharp][c] = startOfPiece(c);
        table[Suffix][c] = startOfPiece(c);
        table[AfterM][c] = c == 'a' ? AfterMA : c == 'i' ? AfterMI : startOfPiece(c);
        table[AfterMA][c] = c == 'j' ? Suffix
            : c == 'u'               ? AfterAU
            : c == 'd'               ? AfterAD
            : c == 'l'               ? AfterAL
                                     : Reject;
        table[AfterMI][c] = c == 'n' ? Suffix : Reject;
        table[AfterD][c] = c == 'i' ? AfterDI : Reject;
        table[AfterDI][c] = c == 'm' ? Suffix : Reject;
        table[AfterA][c] = c == 'u' ? AfterAU : c == 'd' ? AfterAD : c == 'l' ? AfterAL : Reject;
        table[AfterAU][c] = c == 'g' ? Suffix : Reject;
        table[AfterAD][c] = c == 'd' ? Suffix : Reject;
        table[AfterAL][c] = c == 't' ? Suffix : Reject;
        table[AfterS][c] = c == 'u' ? AfterSU : Reject;
        table[AfterSU][c] = c == 's' ? Suffix : Reject;
        table[Digits][c] = startOfPiece(c);
        table[Accidental][c] = isDigit(c) ? Digits : Reject;
        table[Slash][c] = isDigit(c) ? Digits : isRootLetter(c) ? Bass : Reject;
        table[Utf8B0][c] = c == 0xB0 ? Suffix : Reject;
        table[Utf8B8][c] = c == 0xB8 ? Suffix : Reject;
        table[Utf894][c] = c == 0x94 ? Suffix : Reject;
        table[Bass][c] = c == '#' || c == 'b' ? BassSharp : Reject;
        table[BassSharp][c] = Reject;
    }
    return table;
}

} // namespace

constinit const ChordTable ChordTransitions = buildTable();

bool isMinorSuffix(std::string_view suffix)
{
    return (suffix.starts_with('m') && !suffix.starts_with("maj")) || suffix.starts_with('-');
}

} // namespace lirenza::sheet
