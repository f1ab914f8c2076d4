#include "chordline.h"

#include "sheet.h"

namespace lirenza::sheet {
namespace {

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool isRepeatMark(char c)
{
    return c == 'x' || c == 'X';
}

template<typename Test>
bool allOf(std::string_view text, Test test)
{
    for (const char c : text) {
        if (!test(c))
            return false;
    }
    return true;
}

// Bar lines and signs, "x2" and "2x", "N.C.".
bool isPlainAnnotation(std::string_view token)
{
    if (token.empty())
        return false;
    if (allOf(token, isBarSign))
        return true;
    if (token.size() >= 2 && isRepeatMark(token.front()) && allOf(token.substr(1), isDigit))
        return true;
    if (token.size() >= 2 && isRepeatMark(token.back())
        && allOf(token.substr(0, token.size() - 1), isDigit))
        return true;
    return token == "N.C." || token == "NC" || token == "N.C";
}

std::string_view insideParentheses(std::string_view token)
{
    if (token.size() < 2 || token.front() != '(' || token.back() != ')')
        return {};
    return token.substr(1, token.size() - 2);
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

} // namespace

TokenKind kindOfToken(std::string_view token, bool first, ChordShape &shape)
{
    if (parseChord(token, shape))
        return TokenKind::Chord;
    const std::string_view inner = insideParentheses(token);
    if (parseChord(inner, shape))
        return TokenKind::ChordInParentheses;
    if (isPlainAnnotation(token) || isPlainAnnotation(inner) || (first && token.back() == ':'))
        return TokenKind::Annotation;
    return TokenKind::Other;
}

bool startsWithTuning(std::string_view token)
{
    constexpr std::string_view Tuning = "tuning:";
    if (token.size() < Tuning.size())
        return false;
    for (std::size_t i = 0; i < Tuning.size(); ++i) {
        const char c = token[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != Tuning[i])
            return false;
    }
    return true;
}

bool mayBeChordLine(std::string_view content)
{
    if (content.size() > SheetTransposer::MaxChordLine)
        return false;
    std::size_t start = 0;
    while (start < content.size() && isTokenBlank(content[start]))
        ++start;
    std::size_t end = start;
    while (end < content.size() && !isTokenBlank(content[end]))
        ++end;
    return start != end && mayStartChordLine(content.substr(start, end - start));
}

bool mayBeKeyDirective(std::string_view content)
{
    const std::size_t at = skipBlanks(content, 0);
    return at < content.size() && content[at] == '{'
        && content.size() <= SheetTransposer::MaxChordLine;
}

bool findKeyDirective(std::string_view content, KeyDirective &found)
{
    if (content.size() > SheetTransposer::MaxChordLine)
        return false;
    std::size_t at = skipBlanks(content, 0);
    if (at == content.size() || content[at] != '{')
        return false;
    ++at;
    if (content.substr(at, 4) == "key:")
        at += 4;
    else if (content.substr(at, 2) == "k:")
        at += 2;
    else
        return false;
    found.chordStart = skipBlanks(content, at);
    at = found.chordStart;
    while (at < content.size() && !isBlank(content[at]) && content[at] != '}')
        ++at;
    found.chordSize = at - found.chordStart;
    at = skipBlanks(content, at);
    if (at == content.size() || content[at] != '}' || skipBlanks(content, at + 1) != content.size())
        return false;
    return parseChord(content.substr(found.chordStart, found.chordSize), found.shape);
}

} // namespace lirenza::sheet
