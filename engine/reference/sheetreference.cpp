/*
 * Transposes a whole chord sheet: chords on chord lines, in key directives and in square brackets
 * are moved, and other text is copied. transposeSheet walks the lines twice. The first SheetWalk
 * only records what each line holds, capoPlan turns that into the capo at each line, and the
 * second walk writes the output with the caller's options. A walk carries state from line to line,
 * such as the open block, the key last read and the spelling, so lines must pass through it once
 * and in order, with end called after the last.
 */
#include "sheetreference.h"

#include "caporeference.h"
#include "notationreference.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace lirenza::reference {
namespace {

struct Token
{
    std::size_t column; // in bytes
    std::string text;
};

// The kind of block the walk is inside, None between blocks. The kind is remembered because each
// has its own closing directive.
enum class Block { None, Tab, Abc, Ly };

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
    // Empty text is refused on purpose: find_first_not_of finds nothing in it and would make it
    // pass.
    return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
}

bool isRepeat(const std::string &count)
{
    // One or two digits, so "x2" and "12x" are repeats and "x100" is not.
    return (count.size() == 1 || count.size() == 2) && onlyOf(count, "0123456789");
}

// The forms of annotation that may also stand in parentheses.
bool isBareAnnotation(const std::string &token, Notation notation)
{
    // Numbers charts mark their time signatures on their chord lines.
    if (notation == Notation::Nashville && isTimeSignature(token))
        return true;
    // Tokens made up wholly of bar and rhythm marks, such as "|" or "||:".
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
    // The size test also keeps front and back from being called on an empty string.
    return token.size() >= 2 && token.front() == '(' && token.back() == ')';
}

std::string innerText(const std::string &token)
{
    // Call this only after inParentheses: for a token shorter than two bytes the unsigned length
    // would wrap round.
    return token.substr(1, token.size() - 2);
}

bool isAnnotation(const std::string &token, bool first, Notation notation)
{
    // A lone "x" counts only without parentheses, and a trailing colon only on the first token, as
    // in "Intro:". The token must not be empty, which tokensOf ensures.
    return isBareAnnotation(token, notation)
        || (inParentheses(token) && isBareAnnotation(innerText(token), notation)) || token == "x"
        || token == "X" || (first && token.back() == ':');
}

// The parts of chords in parentheses: the fewest, and of those the shortest first parts.
std::optional<std::vector<std::string>>
partsFrom(const std::string &token, std::size_t from,
          std::map<std::size_t, std::optional<std::vector<std::string>>> &known, Notation notation)
{
    // Answers are kept by offset, so an ending that several cuts share is worked out once.
    if (const auto found = known.find(from); found != known.end())
        return found->second;
    std::optional<std::vector<std::string>> best;
    // The shortest part is a pair of parentheses, hence the start at two bytes. A part may end
    // only at the end of the token or where ")" meets "(".
    for (std::size_t end = from + 2; end <= token.size(); ++end) {
        const bool cut = end == token.size() || (token[end - 1] == ')' && token[end] == '(');
        if (!cut)
            continue;
        const std::string part = token.substr(from, end - from);
        // Parentheses are suffix pieces too, so a part can hold more than one pair: in English
        // "(C)(7)" is a single part, because "C)(7" reads as a chord and "7" alone does not.
        if (!inParentheses(part) || !readChord(innerText(part), notation))
            continue;
        std::optional<std::vector<std::string>> rest;
        if (end == token.size())
            rest = std::vector<std::string> {};
        else
            rest = partsFrom(token, end, known, notation);
        if (!rest)
            continue;
        // The strict comparison keeps the earlier find on a tie, and ends are tried from the
        // shortest, so a tie goes to the shorter first part.
        if (!best || rest->size() + 1 < best->size()) {
            best = std::vector<std::string> {part};
            best->insert(best->end(), rest->begin(), rest->end());
        }
    }
    known[from] = best;
    return best;
}

std::optional<std::vector<std::string>> chordsInParentheses(const std::string &token,
                                                            Notation notation)
{
    if (!inParentheses(token))
        return std::nullopt;
    std::map<std::size_t, std::optional<std::vector<std::string>>> known;
    return partsFrom(token, 0, known, notation);
}

bool isChordOrChords(const std::string &token, Notation notation)
{
    // The tonic is left at its default, since it changes the pitch of a number but not whether the
    // token reads.
    return readChord(token, notation) || chordsInParentheses(token, notation);
}

std::vector<Line> splitLines(const std::string &text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    // Content and end put together give back the text byte for byte. A final "\n" adds no empty
    // line after it, and empty text has no lines.
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        Line line {text.substr(start, lf - start), "\n"};
        // Only a "\r" right before the "\n" belongs to the line end. One elsewhere stays in the
        // content, where the token rules treat it as a blank.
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
    // The dot is replaced and not erased, so the columns still fit the original content, from
    // which chordLine copies the gaps.
    if (!read.empty() && read[0] == '.')
        read[0] = ' ';
    return tokensOf(read);
}

// Where a closing remark starts among the tokens, or tokens.size() when there is none.
std::size_t closingRemark(const std::vector<Token> &tokens, Notation notation)
{
    // In "C G (play twice)" the remark starts at token 2. With no tokens the loop does not run, so
    // back is never called on an empty list.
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
            chord = chord || readChord(bare, notation);
        }
        bool chordBefore = false;
        for (std::size_t i = 0; i < first; ++i)
            chordBefore = chordBefore || isChordOrChords(tokens[i].text, notation);
        // A remark has no inner parentheses, no word that reads as a chord, and a chord somewhere
        // before it. "C (G Am)" therefore has none, and its bracketed chords are not set aside as
        // words.
        if (joined.find_first_of("()") == std::string::npos && !chord && chordBefore)
            return first;
    }
    return tokens.size();
}

std::size_t characters(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a three-byte
        // sharp sign takes up one column, as it does on screen.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool isBlockName(const std::string &line, const std::string &name)
{
    if (!line.starts_with(name))
        return false;
    // What follows the name must close the directive or set off a label. "{sot}" and "{sot: Riff}"
    // match, while "{soto}" does not.
    const std::string rest = line.substr(name.size());
    return rest == "}"
        || (rest.size() >= 2 && (rest[0] == ':' || rest[0] == ' ' || rest[0] == '\t')
            && rest.back() == '}');
}

std::string trimmed(const std::string &content)
{
    const std::size_t from = content.find_first_not_of(" \t\r");
    // Once this has ruled out a blank line, the search from the back is certain to find a
    // character.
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
    // Only the closing directive of the same kind ends a block, so "{end_of_abc}" inside a tab
    // block is ordinary content.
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

bool isFlatKey(int position)
{
    // The position must be 1 to 12. These are the major keys written with flats, the same five
    // that readKey uses; the others take sharps.
    const std::string name(FlatNames[static_cast<std::size_t>(position - 1)]);
    return name == "F" || name == "Bb" || name == "Eb" || name == "Ab" || name == "Db";
}

// Walks the lines of one file and rewrites them, remembering what earlier lines settled. Use a new
// object for each pass, because the first chord fixes the move and the spelling for the rest.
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
        // The first rule that fits takes the line: block, capo line, chord line, key directive,
        // then chords in brackets. Clearing the findings first keeps those of the previous line
        // out of found().
        m_found = {};
        m_capo = capo;
        // A longer line can neither open nor close a block, nor be a chord line or key directive.
        // Capo lines and bracketed chords are still read in it.
        const bool short_ = line.content.size() <= MaxChordLine;
        if (m_block != Block::None) {
            m_found.inBlock = true;
            // The closing line itself still counts as inside; the block is over from the next line
            // on.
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
            // Fret 0 asks for no capo, so the line goes together with its end and leaves no blank
            // line behind.
            if (m_options.CapoFret == 0)
                return "";
            return capoLineFor(line.content, *capoLine, m_options.CapoFret) + line.end;
        }
        // The line speaks of a capo but is not a capo line, so it is reported and then goes on
        // through the chord rules.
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
        // Worth a warning only when no rule moved a chord in the line.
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
        // Without this test a line such as "E --" would pass, with "E" as a chord and the dashes
        // as an annotation.
        if (content.find("--") != std::string::npos)
            return false;
        const std::vector<Token> tokens = chordLineTokens(content);
        if (!tokens.empty() && lowerCase(tokens[0].text).starts_with("tuning:"))
            return false;
        const std::size_t remark = closingRemark(tokens, m_options.From);
        bool chords = false;
        // Tokens from the closing remark on are free text and are not checked. The rest must all
        // be chords or annotations with at least one chord among them, so a line of bar marks
        // alone does not count.
        for (std::size_t i = 0; i < remark; ++i) {
            const std::string &token = tokens[i].text;
            if (isChordOrChords(token, m_options.From))
                chords = true;
            else if (!isAnnotation(token, i == 0, m_options.From))
                return false;
        }
        return chords;
    }

    std::string chordLine(const std::string &content)
    {
        const std::vector<Token> tokens = chordLineTokens(content);
        const std::size_t remark = closingRemark(tokens, m_options.From);
        std::string out;
        std::size_t previousEnd = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token &token = tokens[i];
            // The gap comes from the original content, so a leading "." is still written out.
            const std::string gap = content.substr(previousEnd, token.column - previousEnd);
            // Chords are kept above their words by character column, not byte offset, since
            // accidental signs take several bytes.
            const std::size_t column = characters(content.substr(0, token.column));
            // Gaps with tabs and those inside the remark are copied. Otherwise the gap is resized
            // so that the token starts in its old column, or one blank after the text so far when
            // that has grown past it. "C  G" up one semitone is "C# G#": the second chord stays in
            // column 3 with one blank in place of two.
            if (i == 0 || i > remark || gap.find_first_of("\t\r") != std::string::npos)
                out += gap;
            else if (column >= characters(out) + 1)
                out += std::string(column - characters(out), ' ');
            else
                out += ' ';
            if (i >= remark)
                out += token.text;
            else if (auto chord = read(token.text))
                out += transposed(*chord);
            else if (auto parts = chordsInParentheses(token.text, m_options.From)) {
                for (const std::string &part : *parts)
                    out += "(" + transposed(*read(innerText(part))) + ")";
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
        // The long form names the key inside a meta directive, as in "{meta: key G}".
        if (at == open && content.compare(open, 6, "{meta:") == 0) {
            at = open + 6;
            blanks();
            const std::size_t word = at;
            if (content.compare(word, 3, "key") != 0)
                return std::nullopt;
            at = word + 3;
            blanks();
            // At least one blank must stand between "key" and its value, so "{meta: keyG}" is not
            // read.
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
        // After the value only blanks may come before the brace, so "{key: G major}" is no key
        // line and stays as it is.
        if (at >= content.size() || content[at] != '}')
            return std::nullopt;
        ++at;
        blanks();
        const auto chord =
            readChord(content.substr(start, end - start), keyNotation(m_options.From));
        if (at != content.size() || !chord || !chord->root)
            return std::nullopt;
        // With key spelling, a song that changes key is spelled by each key it names.
        if (m_options.KeySpelling && !m_options.ToKey) {
            m_decided = true;
            // Runs before the key is written, so the key line itself already takes the new
            // spelling.
            spellBy(*chord, keyNotation(m_options.From));
        }
        // Only the value is replaced; the directive's name, blanks and braces keep their bytes.
        return content.substr(0, start) + transposed(*chord, true) + content.substr(end);
    }

    std::string bracketChords(const std::string &content, bool &moved)
    {
        std::string out;
        std::size_t at = 0;
        while (at < content.size()) {
            if (content[at] == '[') {
                // Searching for either bracket stops at a nested "[". The outer one is then copied
                // as text and the scan goes on, so the chord in "[x[G]" is still found.
                const std::size_t close = content.find_first_of("[]", at + 1);
                if (close != std::string::npos && content[close] == ']' && close - at - 1 <= 64) {
                    const std::string inside = content.substr(at + 1, close - at - 1);
                    std::optional<std::string> result;
                    if (auto chord = read(inside))
                        result = transposed(*chord);
                    else if (inParentheses(inside) && read(innerText(inside)))
                        result = "(" + transposed(*read(innerText(inside))) + ")";
                    // Text that does not read as a chord, such as "[Chorus]", falls through and is
                    // copied a byte at a time.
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
        const std::size_t remark = closingRemark(tokens, m_options.From);
        std::size_t chordLike = 0;
        // The words of a closing remark count as annotations, since they are no reason to doubt
        // the line.
        std::size_t annotations = tokens.size() - remark;
        std::optional<std::string> culprit;
        for (std::size_t i = 0; i < remark; ++i) {
            const std::string &token = tokens[i].text;
            if (isChordOrChords(token, m_options.From)) {
                ++chordLike;
                continue;
            }
            if (isAnnotation(token, i == 0, m_options.From)) {
                ++annotations;
                continue;
            }
            std::string bare = token;
            if (bare.starts_with('('))
                bare.erase(0, 1);
            if (bare.ends_with(')'))
                bare.pop_back();
            // A chord with a stray parenthesis, such as "(Am", counts as chord-like, yet it can
            // still be the token reported, because it kept the line from being read.
            if (read(bare))
                ++chordLike;
            if (!culprit)
                culprit = token;
        }
        // At least two chord-like tokens and more than half of the line must fit. "C G foo"
        // reports "foo", since 2 * 2 is more than 3, while "C G foo bar" gives 4 against 4 and
        // stays silent.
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
            // Shapes under a capo sound higher by its fret, so dropping capo 3 raises the written
            // chords by 3. Two down with no capo in force, written for capo 3, is -2 + 0 - 3 = -5,
            // which becomes 7 up.
            const int up = (m_transpose.Up ? count : -count) + m_capo - m_options.CapoFret;
            options.Up = true;
            options.Semitones = (up % 12 + 12) % 12;
        }
        return options;
    }

    // What a token reads as in the file's notation: numbers count from the key in force as
    // written, or where no key line stands above, from the key asked for, else from C.
    std::optional<Chord> read(const std::string &text) const
    {
        int tonic = m_options.ToKey ? m_options.Key.Position : 1;
        if (m_readKey)
            tonic = *m_readKey;
        return readChord(text, m_options.From, tonic);
    }

    Chord movedChord(Chord chord) const
    {
        const TransposeOptions options = moving();
        const int count = options.Semitones % 12;
        for (std::optional<Note> *note : {&chord.root, &chord.bass}) {
            // Only the position changes; the written name, letter case and degree stay for
            // writeChord to use. When the key does not fit, the positions are left alone.
            if (*note && !m_keep)
                (*note)->position =
                    (((*note)->position - 1 + (options.Up ? count : -count)) % 12 + 12) % 12 + 1;
        }
        return chord;
    }

    // The chord moved and written; a key line's in the notation of key lines.
    std::string transposed(const Chord &chord, bool keyLine = false)
    {
        const Notation from = keyLine ? keyNotation(m_options.From) : m_options.From;
        // Must come before movedChord, which depends on the count and the keep flag that decide
        // may set.
        if (!m_decided)
            decide(chord, from, !keyLine && isNumbers(from) && !m_readKey);
        const Chord moved = movedChord(chord);
        // A chord from readChord has a root or a bass, so the bass is there whenever the root is
        // not.
        if (!m_songTonic)
            m_songTonic = moved.root ? moved.root->position : moved.bass->position;
        if (keyLine) {
            // Set only after decide, whose last argument depends on whether a key line came
            // earlier. keyDirective has already made sure of the root.
            m_readKey = chord.root->position;
            m_writeKey = moved.root->position;
        }
        Writing writing;
        writing.from = from;
        writing.to = keyLine ? keyNotation(m_options.To) : m_options.To;
        writing.sharps = m_sharps;
        writing.useB = m_options.Transpose.UseB;
        writing.tonic = m_writeKey ? *m_writeKey : *m_songTonic;
        return writeChord(moved, writing);
    }

    // fromKey: a number read with no key line above, counted from the key asked for.
    void decide(const Chord &chord, Notation notation, bool fromKey)
    {
        // Set at once, so that the first chord of the walk alone decides.
        m_decided = true;
        const Note &note = chord.root ? *chord.root : *chord.bass;
        const bool minor = isMinor(chord, notation);
        if (m_options.ToKey) {
            // The chart is in the key asked for already.
            if (fromKey) {
                m_transpose.Up = true;
                m_transpose.Semitones = 0;
                return;
            }
            // A major song cannot be moved to a minor key, or the reverse, by a count of
            // semitones. The walk goes on, but transposeSheet then gives back the original text.
            if (minor != m_options.Key.Minor) {
                m_keep = true;
                m_songKey = note.written + (minor ? "m" : "");
                return;
            }
            // From the key the song sounds in: the key of the shapes under the capo in force.
            const int sounding = (note.position - 1 + m_capo) % 12 + 1;
            m_transpose.Up = true;
            // Shapes in G, position 8, under capo 2 sound as 10. For the key of C the move is (1 -
            // 10 + 12) % 12 = 3 up, which turns the shape into 11, and the capo lifts that to C.
            m_transpose.Semitones = (m_options.Key.Position - sounding + 12) % 12;
            return;
        }
        spellBy(chord, notation);
    }

    // Sharps or flats by the key that the chord names once moved.
    void spellBy(const Chord &chord, Notation notation)
    {
        const Chord moved = movedChord(chord);
        int key = moved.root ? moved.root->position : moved.bass->position;
        if (isMinor(chord, notation)) {
            // A minor key is spelled like its relative major, three semitones up: E minor, 5, goes
            // to 8, which is G and takes sharps.
            key += 3;
            if (key > 12)
                key -= 12;
        }
        m_sharps = !isFlatKey(key);
    }

    const SheetOptions m_options;
    TransposeOptions m_transpose;
    // Initialised from m_options, which therefore has to stay declared before it.
    bool m_sharps = m_options.Transpose.UseSharps;
    bool m_decided;
    bool m_keep = false;
    std::string m_songKey;
    // Numbers and numerals count from the last key line above, as written when read and as
    // moved when written; with none above, written from the first chord that moved, as moved.
    std::optional<int> m_readKey;
    std::optional<int> m_writeKey;
    std::optional<int> m_songTonic;
    // Set anew by each call to line, from the plan.
    int m_capo = 0;
    LineFound m_found;
    Block m_block = Block::None;
    std::vector<SheetNote> *m_notes;
};

} // namespace

bool isChord(const std::string &text, Notation notation)
{
    // The default tonic will do, since only the fact of reading matters here.
    return readChord(text, notation).has_value();
}

std::string transposeSheet(const std::string &text, const SheetOptions &options,
                           std::vector<SheetNote> *notes)
{
    const std::vector<Line> lines = splitLines(text);
    std::vector<LineFound> found;
    SheetOptions readOnly;
    readOnly.From = readOnly.To = options.From;
    // This pass reads and writes the same notation and gets no note list, so its output can be
    // thrown away and no note is reported twice.
    SheetWalk reading(readOnly, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        reading.line(lines[i], i + 1, 0);
        // One entry for each line, in the order of the lines, so both lists share their indexes.
        found.push_back(reading.found());
    }
    const CapoPlan plan = capoPlan(lines, found, options);

    SheetWalk walk(options, notes);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!plan.inserted.empty() && i == plan.insertBefore)
            out += plan.inserted;
        // The plan must hold a capo for each line, as the index is not checked.
        out += walk.line(lines[i], i + 1, plan.capo[i]);
    }
    // Called before the check below, so the caller still gets the note about the key when the text
    // is returned unchanged.
    walk.end(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    // A file whose key does not fit is copied as it is, capo lines and all.
    if (walk.keptAsIs())
        return text;
    return out;
}

} // namespace lirenza::reference
