#include "sheet.h"

#include "chord.h"
#include "roottable.h"

#include <algorithm>
#include <cstring>

namespace lirenza {
namespace {

using sheet::ChordShape;
using sheet::parseChord;

constexpr std::size_t MaxChordLine = SheetTransposer::MaxChordLine;
constexpr std::size_t MaxBracket = SheetTransposer::MaxBracket;

// Between tokens.
inline bool isTokenBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Around the parts of a key directive.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

bool allOf(std::string_view text, bool (*test)(char))
{
    return std::all_of(text.begin(), text.end(), test);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isRepeatMark(char c)
{
    return c == 'x' || c == 'X';
}

bool isBarSign(char c)
{
    return std::strchr("|:/%.-*~()", c) != nullptr && c != 0;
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

bool isAnnotation(std::string_view token)
{
    return isPlainAnnotation(token) || isPlainAnnotation(insideParentheses(token));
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

// Keys written with flats, as positions from C = 1: F, Bb, Eb, Ab, Db.
bool isFlatKey(int position)
{
    return position == 6 || position == 11 || position == 4 || position == 9 || position == 2;
}

TransposeOptions spelledWith(TransposeOptions options, bool sharps)
{
    options.UseSharps = sharps;
    return options;
}

} // namespace

class SheetTransposer::Pass
{
public:
    explicit Pass(const SheetOptions &options)
        : m_options(options)
        , m_sharps(spelledWith(options.Transpose, true))
        , m_flats(spelledWith(options.Transpose, false))
    {
        startFile();
    }

    void feed(std::string_view piece, std::string &out);
    void finish(std::string &out);
    std::size_t heldBytes() const { return m_line.size() + m_bracket.size(); }

private:
    void startFile();
    void line(std::string_view text, bool ended, std::string &out);
    bool chordLine(std::string_view content, std::string &out);
    bool keyDirective(std::string_view content, std::string &out);
    void brackets(std::string_view text, bool lineEnds, std::string &out);
    void longLinePart(std::string_view text, bool lineEnds, std::string &out);
    void closeHeldBracket(std::string &out);
    void appendChord(std::string_view chord, const ChordShape &shape, std::string &out);
    void appendRoot(std::string_view root, std::string &out) const;

    SheetOptions m_options;
    RootTable m_sharps;
    RootTable m_flats;
    // The spelling of the file's chords; none until key spelling has seen the first chord.
    const RootTable *m_table = nullptr;
    // The start of a line that may still be a chord line or a key directive.
    std::string m_line;
    // Within a line too long for that: an open "[" and what followed it.
    std::string m_bracket;
    bool m_longLine = false;
};

void SheetTransposer::Pass::startFile()
{
    m_table = m_options.KeySpelling     ? nullptr
        : m_options.Transpose.UseSharps ? &m_sharps
                                        : &m_flats;
    m_line.clear();
    m_bracket.clear();
    m_longLine = false;
}

void SheetTransposer::Pass::feed(std::string_view piece, std::string &out)
{
    while (!piece.empty()) {
        const auto *const lf =
            static_cast<const char *>(std::memchr(piece.data(), '\n', piece.size()));
        const bool ends = lf != nullptr;
        const std::size_t take = ends ? static_cast<std::size_t>(lf - piece.data()) : piece.size();
        const std::string_view part = piece.substr(0, take);
        if (m_longLine) {
            longLinePart(part, ends, out);
        } else if (m_line.size() + take > HeldBytesLimit) {
            m_longLine = true;
            longLinePart(m_line, false, out);
            m_line.clear();
            longLinePart(part, ends, out);
        } else if (ends && m_line.empty()) {
            line(part, true, out);
        } else {
            m_line.append(part);
            if (ends) {
                line(m_line, true, out);
                m_line.clear();
            }
        }
        if (!ends)
            return;
        out += '\n';
        m_longLine = false;
        piece.remove_prefix(take + 1);
    }
}

void SheetTransposer::Pass::finish(std::string &out)
{
    if (m_longLine)
        out += m_bracket;
    else if (!m_line.empty())
        line(m_line, false, out);
    startFile();
}

// text is a line without its LF; ended says whether an LF followed it.
void SheetTransposer::Pass::line(std::string_view text, bool ended, std::string &out)
{
    std::string_view content = text;
    if (ended && content.ends_with('\r'))
        content.remove_suffix(1);
    if (content.size() <= MaxChordLine && (chordLine(content, out) || keyDirective(content, out))) {
        out.append(text.substr(content.size()));
        return;
    }
    brackets(text, true, out);
}

bool SheetTransposer::Pass::chordLine(std::string_view content, std::string &out)
{
    const std::size_t mark = out.size();
    const RootTable *const spelling = m_table;
    const auto reject = [&] {
        out.resize(mark);
        m_table = spelling;
        return false;
    };
    bool anyChord = false;
    std::size_t at = 0;
    for (bool first = true;; first = false) {
        const std::size_t gap = at;
        bool spacesOnly = true;
        while (at < content.size() && isTokenBlank(content[at])) {
            spacesOnly = spacesOnly && content[at] == ' ';
            ++at;
        }
        if (at == content.size()) {
            out.append(content.substr(gap));
            break;
        }
        const std::size_t start = at;
        while (at < content.size() && !isTokenBlank(content[at]))
            ++at;
        const std::string_view token = content.substr(start, at - start);
        if (first && startsWithTuning(token))
            return reject();

        if (first || !spacesOnly) {
            out.append(content.substr(gap, start - gap));
        } else {
            const std::size_t column = out.size() - mark;
            out.append(start > column ? start - column : 1, ' ');
        }

        ChordShape shape;
        const std::string_view inner = insideParentheses(token);
        if (parseChord(token, shape)) {
            appendChord(token, shape, out);
            anyChord = true;
        } else if (parseChord(inner, shape)) {
            out += '(';
            appendChord(inner, shape, out);
            out += ')';
            anyChord = true;
        } else if (isAnnotation(token) || (first && token.ends_with(':'))) {
            out.append(token);
        } else {
            return reject();
        }
    }
    return anyChord || reject();
}

bool SheetTransposer::Pass::keyDirective(std::string_view content, std::string &out)
{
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
    const std::size_t start = skipBlanks(content, at);
    at = start;
    while (at < content.size() && !isBlank(content[at]) && content[at] != '}')
        ++at;
    const std::string_view chord = content.substr(start, at - start);
    at = skipBlanks(content, at);
    if (at == content.size() || content[at] != '}' || skipBlanks(content, at + 1) != content.size())
        return false;
    ChordShape shape;
    if (!parseChord(chord, shape))
        return false;
    out.append(content.substr(0, start));
    appendChord(chord, shape, out);
    out.append(content.substr(start + chord.size()));
    return true;
}

// Copies text with its bracket chords moved. When the line goes on past text, an open bracket
// at its end is held back.
void SheetTransposer::Pass::brackets(std::string_view text, bool lineEnds, std::string &out)
{
    std::size_t copied = 0;
    std::size_t at = 0;
    while (const auto *const found =
               static_cast<const char *>(std::memchr(text.data() + at, '[', text.size() - at))) {
        const auto open = static_cast<std::size_t>(found - text.data());
        const std::size_t scanEnd = std::min(text.size(), open + MaxBracket + 2);
        std::size_t close = open + 1;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            const std::string_view chord = text.substr(open + 1, close - open - 1);
            ChordShape shape;
            if (parseChord(chord, shape)) {
                out.append(text.substr(copied, open + 1 - copied));
                appendChord(chord, shape, out);
                copied = close;
            }
            at = close + 1;
        } else if (close == text.size() && !lineEnds && close - open - 1 <= MaxBracket) {
            out.append(text.substr(copied, open - copied));
            m_bracket.assign(text.substr(open));
            return;
        } else {
            at = close;
        }
    }
    out.append(text.substr(copied));
}

// A part of a line too long to be a chord line: only its brackets count.
void SheetTransposer::Pass::longLinePart(std::string_view text, bool lineEnds, std::string &out)
{
    if (!m_bracket.empty()) {
        const std::size_t room = MaxBracket - (m_bracket.size() - 1);
        const std::size_t scanEnd = std::min(room + 1, text.size());
        std::size_t close = 0;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            m_bracket.append(text.substr(0, close));
            closeHeldBracket(out);
            text.remove_prefix(close + 1);
        } else if (close == text.size() && text.size() <= room && !lineEnds) {
            m_bracket.append(text);
            return;
        } else {
            out += m_bracket;
            out.append(text.substr(0, close));
            m_bracket.clear();
            text.remove_prefix(close);
        }
    }
    brackets(text, lineEnds, out);
}

// m_bracket holds "[" and a content that a "]" has just closed.
void SheetTransposer::Pass::closeHeldBracket(std::string &out)
{
    const std::string_view chord = std::string_view(m_bracket).substr(1);
    ChordShape shape;
    out += '[';
    if (parseChord(chord, shape))
        appendChord(chord, shape, out);
    else
        out.append(chord);
    out += ']';
    m_bracket.clear();
}

void SheetTransposer::Pass::appendChord(std::string_view chord, const ChordShape &shape,
                                        std::string &out)
{
    const std::string_view root = chord.substr(0, shape.rootSize);
    if (m_table == nullptr) {
        int key = TransposedPosition(root, m_options.Transpose);
        if (sheet::isMinorSuffix(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize)))
            key = (key + 2) % 12 + 1;
        m_table = isFlatKey(key) ? &m_flats : &m_sharps;
    }
    appendRoot(root, out);
    out.append(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize));
    if (shape.bassSize != 0) {
        out += '/';
        appendRoot(chord.substr(shape.suffixEnd + 1), out);
    }
}

void SheetTransposer::Pass::appendRoot(std::string_view root, std::string &out) const
{
    const RootTable::Name &name =
        m_table->of(static_cast<unsigned char>(root[0]),
                    root.size() > 1 ? static_cast<unsigned char>(root[1]) : 0);
    out.append(name.chars.data(), name.size);
}

SheetTransposer::SheetTransposer(const SheetOptions &options)
    : m_pass(std::make_unique<Pass>(options))
{ }

SheetTransposer::~SheetTransposer() = default;

void SheetTransposer::feed(std::string_view piece, std::string &out)
{
    m_pass->feed(piece, out);
}

void SheetTransposer::finish(std::string &out)
{
    m_pass->finish(out);
}

std::size_t SheetTransposer::heldBytes() const
{
    return m_pass->heldBytes();
}

std::string TransposeSheet(std::string_view text, const SheetOptions &options)
{
    std::string out;
    SheetTransposer pass(options);
    pass.feed(text, out);
    pass.finish(out);
    return out;
}

} // namespace lirenza
