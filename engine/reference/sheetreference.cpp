#include "sheetreference.h"

#include "reference.h"

#include <optional>
#include <vector>

namespace lirenza::reference {
namespace {

struct Chord
{
    std::string root;
    std::string suffix;
    std::string bass; // empty without a bass
};

struct Token
{
    std::size_t column;
    std::string text;
};

struct Line
{
    std::string content;
    std::string end; // "\r\n", "\n" or nothing
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A root at text[at]: a letter A to H, and a "#" or "b" after it when there is one.
std::string rootAt(const std::string &text, std::size_t at)
{
    if (at >= text.size() || text[at] < 'A' || text[at] > 'H')
        return "";
    std::string root(1, text[at]);
    if (at + 1 < text.size() && (text[at + 1] == '#' || text[at + 1] == 'b'))
        root += text[at + 1];
    return root;
}

std::size_t digitRun(const std::string &text, std::size_t at)
{
    std::size_t length = 0;
    while (at + length < text.size() && isDigit(text[at + length]))
        ++length;
    return length;
}

// The longest suffix piece that starts at text[at], or 0.
std::size_t longestPiece(const std::string &text, std::size_t at)
{
    static const std::vector<std::string> Words {"maj", "min", "dim", "aug",    "sus",    "add",
                                                 "alt", "m",   "M",   "o",      "+",      "-",
                                                 "(",   ")",   ",",   "\u00B0", "\u00F8", "\u0394"};
    std::size_t longest = 0;
    for (const std::string &word : Words) {
        if (text.compare(at, word.size(), word) == 0 && word.size() > longest)
            longest = word.size();
    }
    longest = std::max(longest, digitRun(text, at));
    if (text[at] == '#' || text[at] == 'b' || text[at] == '/') {
        const std::size_t digits = digitRun(text, at + 1);
        if (digits > 0 && 1 + digits > longest)
            longest = 1 + digits;
    }
    return longest;
}

std::optional<Chord> readChord(const std::string &text)
{
    Chord chord;
    chord.root = rootAt(text, 0);
    if (chord.root.empty())
        return std::nullopt;
    std::size_t at = chord.root.size();
    while (at < text.size()) {
        const std::size_t piece = longestPiece(text, at);
        if (piece > 0) {
            chord.suffix += text.substr(at, piece);
            at += piece;
        } else if (text[at] == '/') {
            chord.bass = rootAt(text, at + 1);
            if (chord.bass.empty() || at + 1 + chord.bass.size() != text.size())
                return std::nullopt;
            return chord;
        } else {
            return std::nullopt;
        }
    }
    return chord;
}

std::string lowerCase(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool onlyOf(const std::string &text, const std::string &allowed)
{
    return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
}

// The three forms of annotation that may also stand in parentheses.
bool isBareAnnotation(const std::string &token)
{
    if (onlyOf(token, "|:/%.-*~()"))
        return true;
    if (token.size() >= 2 && (token[0] == 'x' || token[0] == 'X')
        && onlyOf(token.substr(1), "0123456789"))
        return true;
    if (token.size() >= 2 && (token.back() == 'x' || token.back() == 'X')
        && onlyOf(token.substr(0, token.size() - 1), "0123456789"))
        return true;
    return token == "N.C." || token == "NC" || token == "N.C";
}

bool inParentheses(const std::string &token)
{
    return token.size() >= 2 && token.front() == '(' && token.back() == ')';
}

std::string innerText(const std::string &token)
{
    return token.substr(1, token.size() - 2);
}

std::vector<Line> splitLines(const std::string &text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        Line line {text.substr(start, lf - start), "\n"};
        if (!line.content.empty() && line.content.back() == '\r') {
            line.content.pop_back();
            line.end = "\r\n";
        }
        lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

std::vector<Token> tokensOf(const std::string &content)
{
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < content.size();) {
        const std::size_t start = content.find_first_not_of(" \t\r", at);
        if (start == std::string::npos)
            break;
        std::size_t end = content.find_first_of(" \t\r", start);
        if (end == std::string::npos)
            end = content.size();
        tokens.push_back({start, content.substr(start, end - start)});
        at = end;
    }
    return tokens;
}

class SheetWalk
{
public:
    explicit SheetWalk(const SheetOptions &options)
        : m_options(options)
        , m_sharps(options.Transpose.UseSharps)
        , m_decided(!options.KeySpelling)
    { }

    std::string line(const Line &line)
    {
        if (line.content.size() <= 4096) {
            if (isChordLine(line.content))
                return chordLine(line.content) + line.end;
            if (auto directive = keyDirective(line.content))
                return *directive + line.end;
        }
        return bracketChords(line.content) + line.end;
    }

private:
    bool isChordLine(const std::string &content) const
    {
        const std::vector<Token> tokens = tokensOf(content);
        if (!tokens.empty() && lowerCase(tokens[0].text).starts_with("tuning:"))
            return false;
        bool chords = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string &token = tokens[i].text;
            if (readChord(token) || (inParentheses(token) && readChord(innerText(token))))
                chords = true;
            else if (isBareAnnotation(token)
                     || (inParentheses(token) && isBareAnnotation(innerText(token))))
                continue;
            else if (i == 0 && token.back() == ':')
                continue;
            else
                return false;
        }
        return chords;
    }

    std::string chordLine(const std::string &content)
    {
        const std::vector<Token> tokens = tokensOf(content);
        std::string out;
        std::size_t previousEnd = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token &token = tokens[i];
            const std::string gap = content.substr(previousEnd, token.column - previousEnd);
            if (i == 0 || gap.find_first_of("\t\r") != std::string::npos)
                out += gap;
            else if (token.column >= out.size() + 1)
                out += std::string(token.column - out.size(), ' ');
            else
                out += ' ';
            if (auto chord = readChord(token.text))
                out += transposed(*chord);
            else if (inParentheses(token.text) && readChord(innerText(token.text)))
                out += "(" + transposed(*readChord(innerText(token.text))) + ")";
            else
                out += token.text;
            previousEnd = token.column + token.text.size();
        }
        return out + content.substr(previousEnd);
    }

    std::optional<std::string> keyDirective(const std::string &content)
    {
        std::size_t at = 0;
        const auto blanks = [&] {
            while (at < content.size() && (content[at] == ' ' || content[at] == '\t'))
                ++at;
        };
        blanks();
        const std::size_t open = at;
        for (const std::string word : {"{key:", "{k:"}) {
            if (content.compare(open, word.size(), word) == 0) {
                at = open + word.size();
                break;
            }
        }
        if (at == open)
            return std::nullopt;
        blanks();
        const std::size_t start = at;
        const std::size_t end = content.find_first_of(" \t}", start);
        if (end == std::string::npos)
            return std::nullopt;
        at = end;
        blanks();
        if (at >= content.size() || content[at] != '}')
            return std::nullopt;
        ++at;
        blanks();
        const auto chord = readChord(content.substr(start, end - start));
        if (at != content.size() || !chord)
            return std::nullopt;
        return content.substr(0, start) + transposed(*chord) + content.substr(end);
    }

    std::string bracketChords(const std::string &content)
    {
        std::string out;
        std::size_t at = 0;
        while (at < content.size()) {
            if (content[at] == '[') {
                const std::size_t close = content.find_first_of("[]", at + 1);
                if (close != std::string::npos && content[close] == ']' && close - at - 1 <= 64) {
                    if (auto chord = readChord(content.substr(at + 1, close - at - 1))) {
                        out += "[" + transposed(*chord) + "]";
                        at = close + 1;
                        continue;
                    }
                }
            }
            out += content[at];
            ++at;
        }
        return out;
    }

    std::string transposed(const Chord &chord)
    {
        if (!m_decided)
            decideSpelling(chord);
        TransposeOptions options = m_options.Transpose;
        options.UseSharps = m_sharps;
        std::string out = transposeRoot(chord.root, options) + chord.suffix;
        if (!chord.bass.empty())
            out += "/" + transposeRoot(chord.bass, options);
        return out;
    }

    void decideSpelling(const Chord &chord)
    {
        TransposeOptions options = m_options.Transpose;
        options.UseSharps = true;
        options.UseB = true;
        const std::string root = transposeRoot(chord.root, options);
        int key = 0;
        for (int p = 1; p <= 12; ++p) {
            if (SharpNames[static_cast<std::size_t>(p - 1)] == root)
                key = p;
        }
        const bool minor = (chord.suffix.starts_with("m") && !chord.suffix.starts_with("maj"))
            || chord.suffix.starts_with("-");
        if (minor) {
            key += 3;
            if (key > 12)
                key -= 12;
        }
        const std::string name(FlatNames[static_cast<std::size_t>(key - 1)]);
        m_sharps = !(name == "F" || name == "Bb" || name == "Eb" || name == "Ab" || name == "Db");
        m_decided = true;
    }

    const SheetOptions m_options;
    bool m_sharps;
    bool m_decided;
};

} // namespace

bool isChord(const std::string &text)
{
    return readChord(text).has_value();
}

std::string transposeSheet(const std::string &text, const SheetOptions &options)
{
    SheetWalk walk(options);
    std::string out;
    for (const Line &line : splitLines(text))
        out += walk.line(line);
    return out;
}

} // namespace lirenza::reference
