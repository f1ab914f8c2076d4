#include "sheetreference.h"

#include "caporeference.h"
#include "reference.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace lirenza::reference {
namespace {

const std::string Sharp = "\u266F";
const std::string Flat = "\u266D";

struct Chord
{
    std::string root; // as written; empty for a bass alone
    std::string suffix;
    std::string bass; // as written; empty without a bass
};

struct Token
{
    std::size_t column; // in bytes
    std::string text;
};

enum class Block { None, Tab, Abc, Ly };

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsWithAt(std::string_view text, std::size_t at, std::string_view word)
{
    return at <= text.size() && text.substr(at).starts_with(word);
}

// A root at text[at]: a letter A to H, and a "#", "b", "♯" or "♭" after it when there is one.
std::string rootAt(std::string_view text, std::size_t at)
{
    if (at >= text.size() || text[at] < 'A' || text[at] > 'H')
        return "";
    std::string root(1, text[at]);
    if (at + 1 < text.size() && (text[at + 1] == '#' || text[at + 1] == 'b'))
        root += text[at + 1];
    else if (startsWithAt(text, at + 1, Sharp))
        root += Sharp;
    else if (startsWithAt(text, at + 1, Flat))
        root += Flat;
    return root;
}

std::size_t digitRun(std::string_view text, std::size_t at)
{
    std::size_t length = 0;
    while (at + length < text.size() && isDigit(text[at + length]))
        ++length;
    return length;
}

// The lengths of every suffix piece that starts at text[at].
std::vector<std::size_t> piecesAt(std::string_view text, std::size_t at)
{
    static const std::vector<std::string> Words {
        "maj", "min",  "dim", "aug",    "sus",    "add",    "alt",   "ma", "mi",
        "Maj", "omit", "no",  "m",      "M",      "o",      "+",     "-",  "(",
        ")",   ",",    "^",   "\u00B0", "\u00F8", "\u0394", "\u25B3"};
    std::vector<std::size_t> pieces;
    for (const std::string &word : Words) {
        if (startsWithAt(text, at, word))
            pieces.push_back(word.size());
    }
    for (std::size_t digits = 1; digits <= digitRun(text, at); ++digits)
        pieces.push_back(digits);
    for (const std::string &sign : std::vector<std::string> {"#", "b", "/", Sharp, Flat}) {
        if (startsWithAt(text, at, sign)) {
            for (std::size_t digits = 1; digits <= digitRun(text, at + sign.size()); ++digits)
                pieces.push_back(sign.size() + digits);
        }
    }
    return pieces;
}

// Whether text[at, end) can be cut into suffix pieces.
bool canCut(std::string_view text, std::size_t at, std::map<std::size_t, bool> &known)
{
    if (at == text.size())
        return true;
    if (const auto found = known.find(at); found != known.end())
        return found->second;
    bool can = false;
    for (const std::size_t piece : piecesAt(text, at)) {
        if (canCut(text, at + piece, known)) {
            can = true;
            break;
        }
    }
    known[at] = can;
    return can;
}

bool isSuffix(std::string_view text)
{
    std::map<std::size_t, bool> known;
    return canCut(text, 0, known);
}

std::optional<Chord> readChord(std::string_view text)
{
    Chord chord;
    if (text.starts_with('/')) {
        chord.bass = rootAt(text, 1);
        if (chord.bass.empty() || 1 + chord.bass.size() != text.size())
            return std::nullopt;
        return chord;
    }
    chord.root = rootAt(text, 0);
    if (chord.root.empty())
        return std::nullopt;
    const std::string_view rest = text.substr(chord.root.size());
    if (isSuffix(rest)) {
        chord.suffix = rest;
        return chord;
    }
    for (std::size_t slash = 0; slash < rest.size(); ++slash) {
        if (rest[slash] != '/')
            continue;
        const std::string bass = rootAt(rest, slash + 1);
        if (!bass.empty() && slash + 1 + bass.size() == rest.size()
            && isSuffix(rest.substr(0, slash))) {
            chord.suffix = rest.substr(0, slash);
            chord.bass = bass;
            return chord;
        }
    }
    return std::nullopt;
}

bool isMinor(const Chord &chord)
{
    if (chord.root.empty())
        return false;
    if (chord.suffix.starts_with('-'))
        return true;
    for (const std::string first : {"m", "mi", "min"}) {
        if (chord.suffix.starts_with(first)) {
            std::map<std::size_t, bool> known;
            if (canCut(chord.suffix, first.size(), known))
                return true;
        }
    }
    return false;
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

bool isRepeat(const std::string &count)
{
    return (count.size() == 1 || count.size() == 2) && onlyOf(count, "0123456789");
}

// The forms of annotation that may also stand in parentheses.
bool isBareAnnotation(const std::string &token)
{
    if (onlyOf(token, "|:/%.-*~()"))
        return true;
    if (token.size() >= 2 && (token[0] == 'x' || token[0] == 'X') && isRepeat(token.substr(1)))
        return true;
    if (token.size() >= 2 && (token.back() == 'x' || token.back() == 'X')
        && isRepeat(token.substr(0, token.size() - 1)))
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

bool isAnnotation(const std::string &token, bool first)
{
    return isBareAnnotation(token) || (inParentheses(token) && isBareAnnotation(innerText(token)))
        || token == "x" || token == "X" || (first && token.back() == ':');
}

// The parts of chords in parentheses: the fewest, and of those the shortest first parts.
std::optional<std::vector<std::string>>
partsFrom(const std::string &token, std::size_t from,
          std::map<std::size_t, std::optional<std::vector<std::string>>> &known)
{
    if (const auto found = known.find(from); found != known.end())
        return found->second;
    std::optional<std::vector<std::string>> best;
    for (std::size_t end = from + 2; end <= token.size(); ++end) {
        const bool cut = end == token.size() || (token[end - 1] == ')' && token[end] == '(');
        if (!cut)
            continue;
        const std::string part = token.substr(from, end - from);
        if (!inParentheses(part) || !readChord(innerText(part)))
            continue;
        std::optional<std::vector<std::string>> rest;
        if (end == token.size())
            rest = std::vector<std::string> {};
        else
            rest = partsFrom(token, end, known);
        if (!rest)
            continue;
        if (!best || rest->size() + 1 < best->size()) {
            best = std::vector<std::string> {part};
            best->insert(best->end(), rest->begin(), rest->end());
        }
    }
    known[from] = best;
    return best;
}

std::optional<std::vector<std::string>> chordsInParentheses(const std::string &token)
{
    if (!inParentheses(token))
        return std::nullopt;
    std::map<std::size_t, std::optional<std::vector<std::string>>> known;
    return partsFrom(token, 0, known);
}

bool isChordOrChords(const std::string &token)
{
    return readChord(token) || chordsInParentheses(token);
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

// The tokens as the chord-line rule reads them: a "." that starts the line is a blank.
std::vector<Token> chordLineTokens(const std::string &content)
{
    std::string read = content;
    if (!read.empty() && read[0] == '.')
        read[0] = ' ';
    return tokensOf(read);
}

// Where a closing remark starts among the tokens, or tokens.size() when there is none.
std::size_t closingRemark(const std::vector<Token> &tokens)
{
    for (std::size_t first = 0; first < tokens.size(); ++first) {
        if (!tokens[first].text.starts_with('(') || !tokens.back().text.ends_with(')'))
            continue;
        std::string joined;
        bool chord = false;
        for (std::size_t i = first; i < tokens.size(); ++i) {
            std::string bare = tokens[i].text;
            if (i == first)
                bare.erase(0, 1);
            if (i + 1 == tokens.size() && !bare.empty())
                bare.pop_back();
            joined += bare;
            chord = chord || readChord(bare);
        }
        bool chordBefore = false;
        for (std::size_t i = 0; i < first; ++i)
            chordBefore = chordBefore || isChordOrChords(tokens[i].text);
        if (joined.find_first_of("()") == std::string::npos && !chord && chordBefore)
            return first;
    }
    return tokens.size();
}

std::size_t characters(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool isBlockName(const std::string &line, const std::string &name)
{
    if (!line.starts_with(name))
        return false;
    const std::string rest = line.substr(name.size());
    return rest == "}"
        || (rest.size() >= 2 && (rest[0] == ':' || rest[0] == ' ' || rest[0] == '\t')
            && rest.back() == '}');
}

std::string trimmed(const std::string &content)
{
    const std::size_t from = content.find_first_not_of(" \t\r");
    if (from == std::string::npos)
        return "";
    return content.substr(from, content.find_last_not_of(" \t\r") - from + 1);
}

Block opensBlock(const std::string &content)
{
    const std::string line = trimmed(content);
    if (isBlockName(line, "{start_of_tab") || isBlockName(line, "{sot"))
        return Block::Tab;
    if (isBlockName(line, "{start_of_abc"))
        return Block::Abc;
    if (isBlockName(line, "{start_of_ly"))
        return Block::Ly;
    return Block::None;
}

bool endsBlock(const std::string &content, Block block)
{
    const std::string line = trimmed(content);
    switch (block) {
    case Block::Tab:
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

// A root with "♯" or "♭" as TransposeRoot reads it.
std::string plain(std::string root)
{
    if (root.ends_with(Sharp))
        return root.substr(0, 1) + "#";
    if (root.ends_with(Flat))
        return root.substr(0, 1) + "b";
    return root;
}

int positionOf(const std::string &root)
{
    TransposeOptions options;
    options.Up = true;
    options.Semitones = 0;
    options.UseB = true;
    const std::string name = transposeRoot(plain(root), options);
    for (int p = 1; p <= 12; ++p) {
        if (SharpNames[static_cast<std::size_t>(p - 1)] == name)
            return p;
    }
    return 0;
}

bool isFlatKey(int position)
{
    const std::string name(FlatNames[static_cast<std::size_t>(position - 1)]);
    return name == "F" || name == "Bb" || name == "Eb" || name == "Ab" || name == "Db";
}

class SheetWalk
{
public:
    SheetWalk(const SheetOptions &options, std::vector<SheetNote> *notes)
        : m_options(options)
        , m_transpose(options.Transpose)
        , m_decided(!options.KeySpelling && !options.ToKey)
        , m_notes(notes)
    { }

    // capo: the capo in force at the line.
    std::string line(const Line &line, std::size_t number, int capo)
    {
        m_found = {};
        m_capo = capo;
        const bool short_ = line.content.size() <= MaxChordLine;
        if (m_block != Block::None) {
            m_found.inBlock = true;
            if (short_ && endsBlock(line.content, m_block))
                m_block = Block::None;
            return line.content + line.end;
        }
        if (short_) {
            if (const Block block = opensBlock(line.content); block != Block::None) {
                m_found.inBlock = true;
                m_block = block;
                return line.content + line.end;
            }
        }
        if (const auto capoLine = readCapoLine(line.content)) {
            if (!m_options.Capo)
                return line.content + line.end;
            if (m_options.CapoFret == 0)
                return "";
            return capoLineFor(line.content, *capoLine, m_options.CapoFret) + line.end;
        }
        if (m_options.Capo && m_notes != nullptr && mentionsCapo(line.content))
            m_notes->push_back({SheetNote::Kind::CapoLeft, number, ""});
        if (short_) {
            if (isChordLine(line.content)) {
                m_found.movesChord = true;
                return chordLine(line.content) + line.end;
            }
            if (auto directive = keyDirective(line.content)) {
                m_found.movesChord = m_found.keyLine = true;
                return *directive + line.end;
            }
        }
        bool moved = false;
        std::string out = bracketChords(line.content, moved) + line.end;
        m_found.movesChord = m_found.bracketChord = moved;
        if (short_ && !moved && m_options.Warn && m_notes != nullptr) {
            if (auto token = chordsLeft(line.content))
                m_notes->push_back({SheetNote::Kind::ChordsLeft, number, *token});
        }
        return out;
    }

    // What the last line held.
    const LineFound &found() const { return m_found; }

    // Whether the file's key did not fit and its chords were left as they are.
    bool keptAsIs() const { return m_keep; }

    void end(std::size_t lines)
    {
        if (m_keep && m_notes != nullptr)
            m_notes->push_back({SheetNote::Kind::KeyMismatch, lines + 1, m_songKey});
    }

private:
    bool isChordLine(const std::string &content) const
    {
        if (content.find("--") != std::string::npos)
            return false;
        const std::vector<Token> tokens = chordLineTokens(content);
        if (!tokens.empty() && lowerCase(tokens[0].text).starts_with("tuning:"))
            return false;
        const std::size_t remark = closingRemark(tokens);
        bool chords = false;
        for (std::size_t i = 0; i < remark; ++i) {
            const std::string &token = tokens[i].text;
            if (isChordOrChords(token))
                chords = true;
            else if (!isAnnotation(token, i == 0))
                return false;
        }
        return chords;
    }

    std::string chordLine(const std::string &content)
    {
        const std::vector<Token> tokens = chordLineTokens(content);
        const std::size_t remark = closingRemark(tokens);
        std::string out;
        std::size_t previousEnd = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token &token = tokens[i];
            const std::string gap = content.substr(previousEnd, token.column - previousEnd);
            const std::size_t column = characters(content.substr(0, token.column));
            if (i == 0 || i > remark || gap.find_first_of("\t\r") != std::string::npos)
                out += gap;
            else if (column >= characters(out) + 1)
                out += std::string(column - characters(out), ' ');
            else
                out += ' ';
            if (i >= remark)
                out += token.text;
            else if (auto chord = readChord(token.text))
                out += transposed(*chord);
            else if (auto parts = chordsInParentheses(token.text)) {
                for (const std::string &part : *parts)
                    out += "(" + transposed(*readChord(innerText(part))) + ")";
            } else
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
        if (at == open && content.compare(open, 6, "{meta:") == 0) {
            at = open + 6;
            blanks();
            const std::size_t word = at;
            if (content.compare(word, 3, "key") != 0)
                return std::nullopt;
            at = word + 3;
            blanks();
            if (at == word + 3)
                return std::nullopt;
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
        if (at != content.size() || !chord || chord->root.empty())
            return std::nullopt;
        // With key spelling, a song that changes key is spelled by each key it names.
        if (m_options.KeySpelling && !m_options.ToKey) {
            m_decided = true;
            spellBy(*chord);
        }
        return content.substr(0, start) + transposed(*chord) + content.substr(end);
    }

    std::string bracketChords(const std::string &content, bool &moved)
    {
        std::string out;
        std::size_t at = 0;
        while (at < content.size()) {
            if (content[at] == '[') {
                const std::size_t close = content.find_first_of("[]", at + 1);
                if (close != std::string::npos && content[close] == ']' && close - at - 1 <= 64) {
                    const std::string inside = content.substr(at + 1, close - at - 1);
                    std::optional<std::string> result;
                    if (auto chord = readChord(inside))
                        result = transposed(*chord);
                    else if (inParentheses(inside) && readChord(innerText(inside)))
                        result = "(" + transposed(*readChord(innerText(inside))) + ")";
                    if (result) {
                        out += "[" + *result + "]";
                        moved = true;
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

    std::optional<std::string> chordsLeft(const std::string &content) const
    {
        if (content.find("--") != std::string::npos)
            return std::nullopt;
        const std::vector<Token> tokens = chordLineTokens(content);
        if (tokens.empty() || lowerCase(tokens[0].text).starts_with("tuning:"))
            return std::nullopt;
        const std::size_t remark = closingRemark(tokens);
        std::size_t chordLike = 0;
        std::size_t annotations = tokens.size() - remark;
        std::optional<std::string> culprit;
        for (std::size_t i = 0; i < remark; ++i) {
            const std::string &token = tokens[i].text;
            if (isChordOrChords(token)) {
                ++chordLike;
                continue;
            }
            if (isAnnotation(token, i == 0)) {
                ++annotations;
                continue;
            }
            std::string bare = token;
            if (bare.starts_with('('))
                bare.erase(0, 1);
            if (bare.ends_with(')'))
                bare.pop_back();
            if (readChord(bare))
                ++chordLike;
            if (!culprit)
                culprit = token;
        }
        if (chordLike < 2 || 2 * (chordLike + annotations) <= tokens.size())
            return std::nullopt;
        return culprit;
    }

    // The move at the current line: the count, or when the file is rewritten for a capo, the
    // count plus the capo in force less the capo written for, upward.
    TransposeOptions moving() const
    {
        TransposeOptions options = m_transpose;
        if (m_options.Capo) {
            const int count = m_transpose.Semitones % 12;
            const int up = (m_transpose.Up ? count : -count) + m_capo - m_options.CapoFret;
            options.Up = true;
            options.Semitones = (up % 12 + 12) % 12;
        }
        return options;
    }

    // A note moved and written with the file's options, in kind when asked.
    std::string movedNote(const std::string &note, bool inKind) const
    {
        TransposeOptions options = moving();
        options.UseSharps = m_sharps;
        if (m_keep)
            return note;
        std::string name = transposeRoot(plain(note), options);
        if (inKind && name.size() == 2)
            name = name.substr(0, 1) + (name[1] == '#' ? Sharp : Flat);
        return name;
    }

    std::string transposed(const Chord &chord)
    {
        if (!m_decided)
            decide(chord);
        const bool inKind = chord.root.ends_with(Sharp) || chord.root.ends_with(Flat)
            || chord.bass.ends_with(Sharp) || chord.bass.ends_with(Flat);
        std::string out;
        if (!chord.root.empty())
            out = movedNote(chord.root, inKind);
        out += chord.suffix;
        if (!chord.bass.empty())
            out += "/" + movedNote(chord.bass, inKind);
        return out;
    }

    void decide(const Chord &chord)
    {
        m_decided = true;
        const std::string note = chord.root.empty() ? chord.bass : chord.root;
        const bool minor = isMinor(chord);
        if (m_options.ToKey) {
            if (minor != m_options.Key.Minor) {
                m_keep = true;
                m_songKey = note + (minor ? "m" : "");
                return;
            }
            // From the key the song sounds in: the key of the shapes under the capo in force.
            const int sounding = (positionOf(note) - 1 + m_capo) % 12 + 1;
            m_transpose.Up = true;
            m_transpose.Semitones = (m_options.Key.Position - sounding + 12) % 12;
            return;
        }
        spellBy(chord);
    }

    // Sharps or flats by the key that the chord names once moved.
    void spellBy(const Chord &chord)
    {
        const std::string note = chord.root.empty() ? chord.bass : chord.root;
        TransposeOptions options = moving();
        options.UseSharps = true;
        options.UseB = true;
        const std::string root = transposeRoot(plain(note), options);
        int key = 0;
        for (int p = 1; p <= 12; ++p) {
            if (SharpNames[static_cast<std::size_t>(p - 1)] == root)
                key = p;
        }
        if (isMinor(chord)) {
            key += 3;
            if (key > 12)
                key -= 12;
        }
        m_sharps = !isFlatKey(key);
    }

    const SheetOptions m_options;
    TransposeOptions m_transpose;
    bool m_sharps = m_options.Transpose.UseSharps;
    bool m_decided;
    bool m_keep = false;
    std::string m_songKey;
    int m_capo = 0;
    LineFound m_found;
    Block m_block = Block::None;
    std::vector<SheetNote> *m_notes;
};

} // namespace

bool isChord(const std::string &text)
{
    return readChord(text).has_value();
}

std::string transposeSheet(const std::string &text, const SheetOptions &options,
                           std::vector<SheetNote> *notes)
{
    const std::vector<Line> lines = splitLines(text);
    std::vector<LineFound> found;
    SheetWalk reading(SheetOptions {}, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        reading.line(lines[i], i + 1, 0);
        found.push_back(reading.found());
    }
    const CapoPlan plan = capoPlan(lines, found, options);

    SheetWalk walk(options, notes);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!plan.inserted.empty() && i == plan.insertBefore)
            out += plan.inserted;
        out += walk.line(lines[i], i + 1, plan.capo[i]);
    }
    walk.end(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    // A file whose key does not fit is copied as it is, capo lines and all.
    if (walk.keptAsIs())
        return text;
    return out;
}

} // namespace lirenza::reference
