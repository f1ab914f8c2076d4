/*
 * Recognises the directive lines that open or end a block without chords, and those that name a
 * key. Each function judges one line's content and keeps no state, so the caller remembers the
 * open block and hands it to endsBlock. Block lines are compared with spaces, tabs and CRs trimmed
 * from both ends, while a key directive is walked by index, where a CR is no blank.
 */
#include "lines.h"

#include "notation.h"
#include "rules.h"

#include <array>

namespace lirenza::sheet {
namespace {

// Gives text.size() when only blanks are left, so callers test for the end before they read a
// byte.
std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// Content without the spaces, tabs and CRs at its ends.
std::string_view trimmed(std::string_view content)
{
    std::size_t from = 0;
    while (from < content.size() && isTokenBlank(content[from]))
        ++from;
    std::size_t to = content.size();
    while (to > from && isTokenBlank(content[to - 1]))
        --to;
    return content.substr(from, to - from);
}

} // namespace

Block blockOpenedBy(std::string_view content)
{
    std::size_t start = 0;
    while (start < content.size() && isTokenBlank(content[start]))
        ++start;
    if (start == content.size() || content[start] != '{')
        return Block::None;
    const std::string_view line = trimmed(content);
    struct Opening
    {
        std::string_view name;
        Block block;
    };
    static constexpr std::array<Opening, 4> Openings {{{"{start_of_tab", Block::Tab},
                                                       {"{sot", Block::Tab},
                                                       {"{start_of_abc", Block::Abc},
                                                       {"{start_of_ly", Block::Ly}}};
    for (const Opening &opening : Openings) {
        if (!line.starts_with(opening.name))
            continue;
        const std::string_view rest = line.substr(opening.name.size());
        // "{sot: Solo}" leaves ": Solo}" and opens a block, while "{sotx}" leaves "x}" and does
        // not. The size test also keeps rest[0] and back() off an empty rest.
        if (rest == "}"
            || (rest.size() >= 2 && (rest[0] == ':' || isBlank(rest[0])) && rest.back() == '}'))
            return opening.block;
    }
    return Block::None;
}

bool endsBlock(std::string_view content, Block block)
{
    const std::string_view line = trimmed(content);
    switch (block) {
    case Block::Tab:
        // Only the exact text ends a block: "{eot }" leaves it open.
        return line == "{end_of_tab}" || line == "{eot}";
    case Block::Abc:
        return line == "{end_of_abc}";
    case Block::Ly:
        return line == "{end_of_ly}";
    case Block::None:
        break;
    }
    return false;
}

bool findKeyDirective(std::string_view content, KeyDirective &found, Notation notation)
{
    std::size_t at = skipBlanks(content, 0);
    if (at == content.size() || content[at] != '{')
        return false;
    const std::string_view rest = content.substr(at + 1);
    if (rest.starts_with("key:")) {
        at += 5;
    } else if (rest.starts_with("k:")) {
        at += 3;
    } else if (rest.starts_with("meta:")) {
        at = skipBlanks(content, at + 6);
        if (content.substr(at, 3) != "key" || at + 3 == content.size() || !isBlank(content[at + 3]))
            return false;
        at += 3;
    } else {
        return false;
    }
    // found is filled before the line is fully checked, so it counts only when the result is true.
    // "{key: Am}" gives chordStart 6 and chordSize 2.
    found.chordStart = skipBlanks(content, at);
    at = found.chordStart;
    while (at < content.size() && !isBlank(content[at]) && content[at] != '}')
        ++at;
    found.chordSize = at - found.chordStart;
    at = skipBlanks(content, at);
    if (at == content.size() || content[at] != '}' || skipBlanks(content, at + 1) != content.size())
        return false;
    return readChord(content.substr(found.chordStart, found.chordSize), notation, found.shape)
        && found.shape.rootSize != 0;
}

} // namespace lirenza::sheet
