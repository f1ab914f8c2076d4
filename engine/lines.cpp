#include "lines.h"

#include "notation.h"
#include "rules.h"
#include "scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lirenza::sheet {
namespace {

bool isRepeatCount(std::string_view text)
{
    return (text.size() == 1 || text.size() == 2) && std::all_of(text.begin(), text.end(), isDigit);
}

bool isRepeatMark(char c)
{
    return c == 'x' || c == 'X';
}

// The marks that may also stand in parentheses: bar lines and signs, "x2" and "2x", "N.C.".
bool isBareMark(std::string_view token)
{
    if (token.size() <= 1)
        return token.size() == 1 && isMarkSign(token[0]);
    if (std::all_of(token.begin(), token.end(), [](char c) { return isMarkSign(c); }))
        return true;
    if (isRepeatMark(token.front()) && isRepeatCount(token.substr(1)))
        return true;
    if (isRepeatMark(token.back()) && isRepeatCount(token.substr(0, token.size() - 1)))
        return true;
    return token == "N.C." || token == "NC" || token == "N.C";
}

bool isMark(std::string_view token, bool first)
{
    // Most marks are one sign: a bar line, or a "(" among other tokens.
    if (token.size() == 1)
        return isMarkSign(token[0]) || isRepeatMark(token[0]);
    return isBareMark(token)
        || (inParentheses(token) && isBareMark(token.substr(1, token.size() - 2))) || token == "x"
        || token == "X" || (first && token.back() == ':');
}

// Kept apart, so that the reading of every other token needs no room for the parts.
[[gnu::noinline]] bool holdsChordsInParentheses(std::string_view token, Notation notation)
{
    std::vector<std::size_t> ends;
    return cutChordsInParentheses(token, ends, notation);
}

TokenKind kindOfToken(std::string_view token, bool first, ChordShape &shape, Notation notation)
{
    if (notation == Notation::Nashville
        && (isTimeSignature(token)
            || (inParentheses(token) && isTimeSignature(token.substr(1, token.size() - 2)))))
        return TokenKind::Mark;
    if (readChord(token, notation, shape))
        return TokenKind::Chord;
    if (inParentheses(token) && holdsChordsInParentheses(token, notation))
        return TokenKind::ChordsInParentheses;
    return isMark(token, first) ? TokenKind::Mark : TokenKind::Word;
}

// Where the tokens of a chord line start: after a leading ".", which reads as a blank.
std::size_t tokensFrom(std::string_view content)
{
    return content.starts_with('.') ? 1 : 0;
}

std::size_t skipTokenBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isTokenBlank(text[at]))
        ++at;
    return at;
}

std::size_t tokenEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && !isTokenBlank(text[at]))
        ++at;
    return at;
}

bool isChordLike(TokenKind kind)
{
    return kind == TokenKind::Chord || kind == TokenKind::ChordsInParentheses;
}

// The closing remark: the last tokens, from one that starts with "(" to one that ends with ")",
// which hold no other parenthesis and, without these two, no chord, after a chord. Read from
// the end, so that each byte is looked at once.
std::size_t closingRemark(std::string_view content, const std::vector<Token> &tokens,
                          Notation notation)
{
    if (tokens.empty() || content[tokens.back().end - 1] != ')')
        return tokens.size();
    std::size_t first = tokens.size();
    for (std::size_t i = tokens.size(); i-- > 0;) {
        std::string_view bare = content.substr(tokens[i].start, tokens[i].end - tokens[i].start);
        if (i + 1 == tokens.size())
            bare.remove_suffix(1);
        const bool opens = bare.starts_with('(');
        if (bare.find_first_of("()", opens ? 1 : 0) != std::string_view::npos)
            return tokens.size();
        if (opens) {
            first = i;
            break;
        }
    }
    if (first == tokens.size())
        return first;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        std::string_view bare = content.substr(tokens[i].start, tokens[i].end - tokens[i].start);
        if (i == first)
            bare.remove_prefix(1);
        if (i + 1 == tokens.size() && !bare.empty())
            bare.remove_suffix(1);
        ChordShape shape;
        if (readChord(bare, notation, shape))
            return tokens.size();
    }
    const bool chordBefore =
        std::any_of(tokens.begin(), tokens.begin() + static_cast<long>(first),
                    [](const Token &token) { return isChordLike(token.kind); });
    return chordBefore ? first : tokens.size();
}

} // namespace

bool startsWithTuning(std::string_view token)
{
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

namespace {

// The one quick look that spares most lyric lines the reading of their tokens: whether the first
// token of content may start a chord line. Its kind is read when that tells, else left a word
// (a first token that ends with ":").
bool mayStartChordLine(std::string_view content, Notation notation, Token &first)
{
    const std::size_t start = skipTokenBlanks(content, tokensFrom(content));
    if (start == content.size())
        return false;
    const std::string_view token = content.substr(start, tokenEnd(content, start) - start);
    if (token.back() == ':')
        return !startsWithTuning(token);
    if (!is(token[0], MayBeMark) && !chordStarts(notation)[static_cast<unsigned char>(token[0])])
        return false;
    first.kind = kindOfToken(token, true, first.shape, notation);
    return first.kind != TokenKind::Word;
}

std::uint64_t from(std::size_t bit)
{
    return ~std::uint64_t {0} << (bit % 64);
}

// The set bits of words in [at, to).
std::size_t countIn(const std::array<std::uint64_t, scan::LineBits::Words> &words, std::size_t at,
                    std::size_t to)
{
    std::size_t count = 0;
    for (std::size_t word = at / 64; word * 64 < to; ++word) {
        std::uint64_t bits = words[word];
        if (word == at / 64)
            bits &= from(at);
        if (to - word * 64 < 64)
            bits &= ~from(to);
        count += static_cast<std::size_t>(std::popcount(bits));
    }
    return count;
}

bool anyDoubleDash(const scan::LineBits &bits, std::size_t size)
{
    for (std::size_t word = 0; word <= size / 64; ++word) {
        const std::uint64_t next = bits.dashes[word] >> 1 | bits.dashes[word + 1] << 63;
        if ((bits.dashes[word] & next) != 0)
            return true;
    }
    return false;
}

// A padded copy of text, and its bits.
void copyLine(std::string_view text, LineTokens &line)
{
    std::memcpy(line.text.data(), text.data(), text.size());
    line.size = text.size();
    scan::lineBits(line.text.data(), text.size(), line.bits);
    if (text.starts_with('.'))
        line.bits.blanks[0] |= 1;
}

// A look at the first byte of each token that passes most lines that do not look like chords
// before their tokens are read: two tokens must start as a chord can, and more than half may be
// chords or marks: those that start as one can, the first (which may end with ":"), and any from
// a "(" on (which may be in a closing remark).
bool mayLookLikeChords(const LineTokens &line, Notation notation)
{
    const std::array<bool, 256> &chordStart = chordStarts(notation);
    int tokens = 0;
    int chordStarts = 0;
    int candidates = 0;
    bool remark = false;
    std::uint64_t previousBlank = 1; // before the line
    for (std::size_t word = 0; word * 64 < line.size; ++word) {
        const std::uint64_t blanks = line.bits.blanks[word];
        for (std::uint64_t starts = ~blanks & (blanks << 1 | previousBlank); starts != 0;
             starts &= starts - 1) {
            const char c =
                line.text[word * 64 + static_cast<std::size_t>(std::countr_zero(starts))];
            const bool mayBeChord = chordStart[static_cast<unsigned char>(c)];
            remark = remark || c == '(';
            chordStarts += mayBeChord;
            candidates += tokens == 0 || remark || mayBeChord || is(c, MayBeMark);
            ++tokens;
        }
        previousBlank = blanks >> 63;
    }
    return chordStarts >= 2 && 2 * candidates > tokens;
}

// Reads the tokens of the copied line; first, where given, is the first token's kind as read.
void readCopiedTokens(LineTokens &line, Notation notation, const Token *first = nullptr)
{
    const std::string_view content = line.content();
    line.tokens.clear();
    line.doubleDash = anyDoubleDash(line.bits, content.size());
    // Most lines hold neither: their columns are their bytes, and their gaps are spaces.
    bool anyContinuation = false;
    bool anyOthers = false;
    for (std::size_t word = 0; word <= content.size() / 64; ++word) {
        anyContinuation = anyContinuation || line.bits.continuation[word] != 0;
        anyOthers = anyOthers || line.bits.others[word] != 0;
    }
    std::size_t continuation = 0; // in the tokens read so far
    // The first chord or chords in parentheses, and the first word, as token indexes.
    std::size_t firstChord = SIZE_MAX;
    std::size_t firstWord = SIZE_MAX;
    const auto read = [&](std::size_t at, std::size_t end, std::size_t gapStart) {
        Token &token = line.tokens.emplace_back();
        token.start = static_cast<TokenPosition>(at);
        token.end = static_cast<TokenPosition>(end);
        token.column = static_cast<TokenPosition>(at - continuation);
        token.continuation = static_cast<TokenPosition>(
            anyContinuation ? countIn(line.bits.continuation, at, end) : 0);
        token.spaced = !anyOthers || countIn(line.bits.others, gapStart, at) == 0;
        continuation += token.continuation;
        const std::size_t index = line.tokens.size() - 1;
        if (index == 0 && first != nullptr) {
            token.kind = first->kind;
            token.shape = first->shape;
        } else {
            token.kind =
                kindOfToken(content.substr(at, end - at), index == 0, token.shape, notation);
        }
        if (isChordLike(token.kind))
            firstChord = std::min(firstChord, index);
        else if (token.kind == TokenKind::Word)
            firstWord = std::min(firstWord, index);
    };
    // Tokens start at a byte that is no blank after one that is, and end at a blank after a byte
    // that is none: the two alternate, and the blanks past the end close the last token within
    // the last byte's word.
    std::size_t start = 0;
    std::size_t gapStart = 0;
    bool inToken = false;
    std::uint64_t blankBefore = 1; // the line's start counts as a blank
    for (std::size_t word = 0; word <= content.size() / 64; ++word) {
        const std::uint64_t blanks = line.bits.blanks[word];
        const std::uint64_t after = blanks << 1 | blankBefore;
        std::uint64_t starts = ~blanks & after;
        std::uint64_t ends = blanks & ~after;
        for (;;) {
            if (!inToken) {
                if (starts == 0)
                    break;
                start = word * 64 + static_cast<std::size_t>(std::countr_zero(starts));
                starts &= starts - 1;
                inToken = true;
            }
            if (ends == 0)
                break;
            const std::size_t end = word * 64 + static_cast<std::size_t>(std::countr_zero(ends));
            ends &= ends - 1;
            inToken = false;
            read(start, end, gapStart);
            gapStart = end;
        }
        blankBefore = blanks >> 63;
    }
    line.remark = closingRemark(content, line.tokens, notation);
    line.chords = firstChord < line.remark && firstWord >= line.remark && !line.doubleDash
        && !startsWithTuning(content.substr(line.tokens[0].start));
}

} // namespace

bool readChordLine(std::string_view content, LineTokens &line, Notation notation)
{
    Token first;
    if (!mayStartChordLine(content, notation, first))
        return false;
    copyLine(content, line);
    // A first token that ends with ":" is read with the others.
    readCopiedTokens(line, notation, first.kind != TokenKind::Word ? &first : nullptr);
    return true;
}

std::string_view chordsLeft(std::string_view content, LineTokens &line, bool tokensRead,
                            Notation notation)
{
    if (!tokensRead) {
        // Two tokens must start as a chord can; most lyric lines have fewer.
        if (notation == Notation::English) {
            const std::string_view tokens = content.substr(tokensFrom(content));
            if (!scan::mayHoldTwoChordTokens(tokens.data(), tokens.data() + tokens.size()))
                return {};
        }
        copyLine(content, line);
        if (!mayLookLikeChords(line, notation))
            return {};
        readCopiedTokens(line, notation);
    }
    if (line.tokens.empty() || line.doubleDash
        || startsWithTuning(content.substr(line.tokens[0].start)))
        return {};
    std::size_t chordLike = 0;
    std::size_t marks = line.tokens.size() - line.remark;
    std::string_view culprit;
    for (std::size_t i = 0; i < line.remark; ++i) {
        const Token &token = line.tokens[i];
        if (isChordLike(token.kind)) {
            ++chordLike;
            continue;
        }
        if (token.kind == TokenKind::Mark) {
            ++marks;
            continue;
        }
        std::string_view bare = content.substr(token.start, token.end - token.start);
        if (culprit.empty())
            culprit = bare;
        // A word read as it stands is no chord; without its parentheses it may be one.
        const std::size_t size = bare.size();
        if (bare.starts_with('('))
            bare.remove_prefix(1);
        if (bare.ends_with(')'))
            bare.remove_suffix(1);
        ChordShape shape;
        chordLike += bare.size() != size && readChord(bare, notation, shape);
    }
    if (chordLike < 2 || 2 * (chordLike + marks) <= line.tokens.size())
        return {};
    return culprit;
}

} // namespace lirenza::sheet
