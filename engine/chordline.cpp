/*
 * Sorts the tokens and lines of a chord sheet: chords, chords in parentheses, annotations, key
 * directives, block borders, and lines that are mostly chords but hold something else. kindOfToken
 * asks parseChord first and tries other readings only when it refuses. chordsLeft builds on
 * kindOfToken to judge a whole line and return its first token that fits none of them, as a view
 * into the caller's text. Chords in parentheses go through cutIntoParts, which walks the chord
 * automaton itself, since one token may hold several chords.
 */
#include "chordline.h"

#include "sheet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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

inline bool isRootLetter(char c)
{
    return c >= 'A' && c <= 'H';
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

// One or two digits.
bool isRepeatCount(std::string_view text)
{
    return (text.size() == 1 || text.size() == 2) && allOf(text, isDigit);
}

// Bar lines and signs, "x2" and "2x", "N.C.".
bool isPlainAnnotation(std::string_view token)
{
    // insideParentheses gives an empty view for a token that is not enclosed. Without this test
    // allOf, which is true for an empty text, would take that for bar signs, and every such token
    // would become an annotation.
    if (token.empty())
        return false;
    if (allOf(token, isBarSign))
        return true;
    // The count is required: "x12" passes here, while a bare "x" does not, which is why
    // kindOfToken names it separately.
    if (isRepeatMark(token.front()) && isRepeatCount(token.substr(1)))
        return true;
    if (isRepeatMark(token.back()) && isRepeatCount(token.substr(0, token.size() - 1)))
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

// Content without the spaces, tabs and CRs at its ends.
std::string_view trimmed(std::string_view content)
{
    std::size_t from = 0;
    std::size_t to = content.size();
    while (from < to && isTokenBlank(content[from]))
        ++from;
    while (to > from && isTokenBlank(content[to - 1]))
        --to;
    return content.substr(from, to - from);
}

// Calls found(end) for each end after from where token[from, end) is a chord followed by
// ")" that ends the token or stands before "(": the parts of chords in parentheses that start
// at from - 1. One walk of the chord automaton serves every end.
template<typename Found>
void chordsBeforeCuts(std::string_view token, std::size_t from, Found found)
{
    if (from >= token.size())
        return;
    std::size_t at = from;
    State state;
    if (isRootLetter(token[from])) {
        const std::size_t accidental = accidentalAt(token, from + 1);
        state = accidental == 0 ? Root : RootSharp;
        at = from + 1 + accidental;
    } else if (token[from] == '/') {
        state = BassAlone;
        at = from + 1;
    } else {
        return;
    }
    for (; at < token.size() && state != Reject; ++at) {
        // state covers only token[from, at), because the ")" has not been read yet. The walk then
        // goes on through it: ")" is also a piece of a suffix, and a later ")" may end a longer
        // chord.
        if (token[at] == ')' && (at + 1 == token.size() || token[at + 1] == '(')
            && (AcceptingStates >> state & 1) != 0)
            found(at + 1);
        state = ChordTransitions[state][static_cast<unsigned char>(token[at])];
    }
}

// The ends of the parts of the fewest, and of those the one whose first parts are shortest;
// false when the token is not chords in parentheses.
bool cutIntoParts(std::string_view token, std::vector<std::size_t> &ends)
{
    ends.clear();
    if (token.size() < 2 || token.front() != '(' || token.back() != ')')
        return false;
    ChordShape shape;
    // One chord inside the outer pair is one part, the fewest possible, and needs no search.
    // "(C)(9)" is such a case, its inside being C with the pieces ")", "(" and "9".
    if (parseChord(token.substr(1, token.size() - 2), shape)) {
        ends.push_back(token.size());
        return true;
    }
    // fewest[at]: the fewest parts that the token from at is cut into, 0 where it cannot be.
    constexpr std::size_t None = 0;
    std::vector<std::size_t> fewest(token.size() + 1, None);
    std::vector<std::size_t> next(token.size() + 1, 0);
    // Going from right to left settles fewest[end] before a part ending there is counted. For
    // "(C)(G)", start 3 gives 1 part ending at 6; then start 0 has a part ending at 3 and gets 1 +
    // 1 = 2, so ends becomes 3, 6.
    for (std::size_t start = token.size(); start-- > 0;) {
        if (token[start] != '(' || (start > 0 && token[start - 1] != ')'))
            continue;
        chordsBeforeCuts(token, start + 1, [&](std::size_t end) {
            const std::size_t parts = end == token.size() ? 1
                : fewest[end] == None                     ? None
                                                          : fewest[end] + 1;
            // The ends come in rising order, so the strict "<" keeps the shortest first part among
            // equal counts.
            if (parts != None && (fewest[start] == None || parts < fewest[start])) {
                fewest[start] = parts;
                next[start] = end;
            }
        });
    }
    // ends is still empty at this point, so a failed cut leaves no partial list.
    if (fewest[0] == None)
        return false;
    for (std::size_t at = 0; at != token.size(); at = next[at])
        ends.push_back(next[at]);
    return true;
}

bool isKeyWord(std::string_view content, std::size_t at, std::string_view word)
{
    // A prefix test in exact case; the caller checks what follows the word. at may equal the size
    // of content but not exceed it, or substr throws.
    return content.substr(at, word.size()) == word;
}

} // namespace

bool isChordsInParentheses(std::string_view token)
{
    std::vector<std::size_t> ends;
    return cutIntoParts(token, ends);
}

bool cutChordsInParentheses(std::string_view token, std::vector<std::size_t> &ends)
{
    return cutIntoParts(token, ends);
}

// token must not be empty, since its front and back are read once parseChord has refused it. shape
// has a meaning only for Chord. A closing ":" makes an annotation, such as "Intro:", only of the
// first token.
TokenKind kindOfToken(std::string_view token, bool first, ChordShape &shape)
{
    if (parseChord(token, shape))
        return TokenKind::Chord;
    if (token.front() == '(' && token.back() == ')' && isChordsInParentheses(token))
        return TokenKind::ChordsInParentheses;
    if (isPlainAnnotation(token) || isPlainAnnotation(insideParentheses(token)) || token == "x"
        || token == "X" || (first && token.back() == ':'))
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
    if (content.size() > MaxChordLine)
        return false;
    // One leading "." is stepped over, as in chordsLeft, so both agree on where the first token
    // starts.
    std::size_t start = !content.empty() && content[0] == '.' ? 1 : 0;
    while (start < content.size() && isTokenBlank(content[start]))
        ++start;
    std::size_t end = start;
    while (end < content.size() && !isTokenBlank(content[end]))
        ++end;
    return start != end && mayStartChordLine(content.substr(start, end - start));
}

bool hasDoubleDash(std::string_view text)
{
    for (const char *at = text.data(), *const end = at + text.size();;) {
        const auto *const dash =
            static_cast<const char *>(std::memchr(at, '-', static_cast<std::size_t>(end - at)));
        if (dash == nullptr || dash + 1 >= end)
            return false;
        if (dash[1] == '-')
            return true;
        // The byte after this dash is no dash, so no pair can start there either. The test of dash
        // + 1 above keeps at from passing end.
        at = dash + 2;
    }
}

// rest must be one pair of parentheses, apart from blanks after it, without inner ones and without
// a chord among its tokens: "(play it twice)" passes, "(then G)" does not.
bool isClosingRemark(std::string_view rest)
{
    std::size_t last = rest.size();
    while (last > 0 && isTokenBlank(rest[last - 1]))
        --last;
    if (last < 2 || rest[0] != '(' || rest[last - 1] != ')')
        return false;
    const std::string_view inner = rest.substr(1, last - 2);
    if (inner.find_first_of("()") != std::string_view::npos)
        return false;
    // The tokens between the two parentheses: none may be a chord.
    ChordShape shape;
    for (std::size_t at = 0; at < inner.size();) {
        if (isTokenBlank(inner[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < inner.size() && !isTokenBlank(inner[end]))
            ++end;
        if (parseChord(inner.substr(at, end - at), shape))
            return false;
        at = end;
    }
    return true;
}

bool startsWithBrace(std::string_view content)
{
    std::size_t at = 0;
    while (at < content.size() && isTokenBlank(content[at]))
        ++at;
    return at < content.size() && content[at] == '{' && content.size() <= MaxChordLine;
}

// For "{key: F#m}" the chord starts at 6 with size 3, and only blanks may follow the "}" at 9.
// found is filled along the way, so it has a meaning only after true.
bool findKeyDirective(std::string_view content, KeyDirective &found)
{
    if (content.size() > MaxChordLine)
        return false;
    std::size_t at = skipBlanks(content, 0);
    if (at == content.size() || content[at] != '{')
        return false;
    ++at;
    if (isKeyWord(content, at, "key:")) {
        at += 4;
    } else if (isKeyWord(content, at, "k:")) {
        at += 2;
    } else if (isKeyWord(content, at, "meta:")) {
        at = skipBlanks(content, at + 5);
        // The blank after "key" keeps longer words such as "keys" out; the size is compared before
        // that byte is read.
        if (!isKeyWord(content, at, "key") || at + 3 == content.size() || !isBlank(content[at + 3]))
            return false;
        at += 3;
    } else {
        return false;
    }
    found.chordStart = skipBlanks(content, at);
    at = found.chordStart;
    while (at < content.size() && !isBlank(content[at]) && content[at] != '}')
        ++at;
    found.chordSize = at - found.chordStart;
    at = skipBlanks(content, at);
    if (at == content.size() || content[at] != '}' || skipBlanks(content, at + 1) != content.size())
        return false;
    // A bass alone, such as "/G", parses as a chord but has no root, so it is refused as a key.
    return parseChord(content.substr(found.chordStart, found.chordSize), found.shape)
        && found.shape.rootSize != 0;
}

Block blockOpenedBy(std::string_view content)
{
    if (content.size() > MaxChordLine)
        return Block::None;
    const std::string_view line = trimmed(content);
    struct Opening
    {
        std::string_view name;
        Block block;
    };
    // The names lack their "}" because more may follow: "{sot: Solo}" leaves ": Solo}" and opens a
    // tab, while "{sotx}" leaves "x}" and does not.
    static constexpr std::array<Opening, 4> Openings {{{"{start_of_tab", Block::Tab},
                                                       {"{sot", Block::Tab},
                                                       {"{start_of_abc", Block::Abc},
                                                       {"{start_of_ly", Block::Ly}}};
    for (const Opening &opening : Openings) {
        if (!line.starts_with(opening.name))
            continue;
        const std::string_view rest = line.substr(opening.name.size());
        if (rest == "}"
            || (rest.size() >= 2 && (rest[0] == ':' || rest[0] == ' ' || rest[0] == '\t')
                && rest.back() == '}'))
            return opening.block;
    }
    return Block::None;
}

bool endsBlock(std::string_view content, Block block)
{
    if (content.size() > MaxChordLine)
        return false;
    const std::string_view line = trimmed(content);
    switch (block) {
    case Block::Tab:
        // Both tab openings give Block::Tab, so either ending closes either one.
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

// An empty result means either that every token was understood or that the line does not look
// enough like chords; the caller cannot tell which.
std::string_view chordsLeft(std::string_view content)
{
    if (content.size() > MaxChordLine || hasDoubleDash(content))
        return {};
    std::size_t start = !content.empty() && content[0] == '.' ? 1 : 0;
    std::size_t tokens = 0;
    std::size_t chordLike = 0;
    std::size_t annotations = 0;
    bool anyChord = false;
    std::string_view culprit;
    ChordShape shape;
    for (;;) {
        while (start < content.size() && isTokenBlank(content[start]))
            ++start;
        if (start == content.size())
            break;
        std::size_t end = start;
        while (end < content.size() && !isTokenBlank(content[end]))
            ++end;
        const std::string_view token = content.substr(start, end - start);
        if (tokens == 0 && startsWithTuning(token))
            return {};
        // A chord must come earlier in the line, so a line that opens with a parenthesis is not
        // taken for a remark. The remark's tokens count as annotations and so speak for a chord
        // line.
        if (token[0] == '(' && anyChord && isClosingRemark(content.substr(start))) {
            // Every token from here on belongs to the remark.
            for (std::size_t at = start; at < content.size();) {
                if (isTokenBlank(content[at])) {
                    ++at;
                    continue;
                }
                ++tokens;
                ++annotations;
                while (at < content.size() && !isTokenBlank(content[at]))
                    ++at;
            }
            break;
        }
        ++tokens;
        switch (kindOfToken(token, tokens == 1, shape)) {
        case TokenKind::Chord:
        case TokenKind::ChordsInParentheses:
            ++chordLike;
            anyChord = true;
            break;
        case TokenKind::Annotation:
            ++annotations;
            break;
        case TokenKind::Other: {
            // A chord with an unmatched parenthesis, such as "(C", counts towards the chords but
            // can still be the culprit.
            std::string_view bare = token;
            if (bare.starts_with('('))
                bare.remove_prefix(1);
            if (bare.ends_with(')'))
                bare.remove_suffix(1);
            if (parseChord(bare, shape))
                ++chordLike;
            if (culprit.empty())
                culprit = token;
            break;
        }
        }
        start = end;
    }
    // Chords and annotations must make up more than half of the tokens. "C G hello Am" has 3 of 4,
    // and 6 > 4, so it returns "hello"; "A boy and G" has 2 of 4, and 4 <= 4, so it returns
    // nothing.
    if (chordLike < 2 || 2 * (chordLike + annotations) <= tokens)
        return {};
    return culprit;
}

} // namespace lirenza::sheet
