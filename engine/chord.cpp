#include "chord.h"

namespace lirenza::sheet {
namespace {

inline bool isRootLetter(unsigned char c)
{
    return static_cast<unsigned char>(c - 'A') < 8;
}

inline bool isDigit(unsigned char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// Length of the root at the start of text, 0 when there is none.
inline std::size_t rootSize(std::string_view text)
{
    if (text.empty() || !isRootLetter(static_cast<unsigned char>(text[0])))
        return 0;
    return text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
}

inline std::size_t digitsFrom(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

inline bool startsWith(std::string_view text, std::size_t at, std::string_view word)
{
    return text.substr(at, word.size()) == word;
}

// Length of the longest suffix piece at text[at], 0 when none starts there.
std::size_t pieceAt(std::string_view text, std::size_t at)
{
    switch (static_cast<unsigned char>(text[at])) {
    case 'm':
        return startsWith(text, at, "maj") || startsWith(text, at, "min") ? 3 : 1;
    case 'd':
        return startsWith(text, at, "dim") ? 3 : 0;
    case 'a':
        return startsWith(text, at, "aug") || startsWith(text, at, "add")
                || startsWith(text, at, "alt")
            ? 3
            : 0;
    case 's':
        return startsWith(text, at, "sus") ? 3 : 0;
    case 'M':
    case 'o':
    case '+':
    case '-':
    case '(':
    case ')':
    case ',':
        return 1;
    case '#':
    case 'b':
    case '/': {
        const std::size_t digits = digitsFrom(text, at + 1);
        return digits == 0 ? 0 : 1 + digits;
    }
    case 0xC2: // U+00B0 degree sign
        return startsWith(text, at, "\xC2\xB0") ? 2 : 0;
    case 0xC3: // U+00F8 o with stroke
        return startsWith(text, at, "\xC3\xB8") ? 2 : 0;
    case 0xCE: // U+0394 Greek capital delta
        return startsWith(text, at, "\xCE\x94") ? 2 : 0;
    default:
        return digitsFrom(text, at);
    }
}

} // namespace

bool parseChord(std::string_view text, ChordShape &shape)
{
    shape.rootSize = rootSize(text);
    if (shape.rootSize == 0)
        return false;
    std::size_t at = shape.rootSize;
    while (at < text.size()) {
        const std::size_t piece = pieceAt(text, at);
        if (piece != 0) {
            at += piece;
            continue;
        }
        if (text[at] != '/')
            return false;
        const std::string_view bass = text.substr(at + 1);
        shape.suffixEnd = at;
        shape.bassSize = rootSize(bass);
        return shape.bassSize != 0 && shape.bassSize == bass.size();
    }
    shape.suffixEnd = at;
    shape.bassSize = 0;
    return true;
}

bool isMinorSuffix(std::string_view suffix)
{
    return (suffix.starts_with('m') && !suffix.starts_with("maj")) || suffix.starts_with('-');
}

} // namespace lirenza::sheet
