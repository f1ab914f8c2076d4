#include "pass.h"

#include "notation.h"
#include "rules.h"

#include <algorithm>

namespace lirenza {
namespace {

// The content of a line: without the CR of a CR LF end.
std::string_view contentOf(std::string_view line, bool ended)
{
    return ended && line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// Whether content's first byte after spaces and tabs is "{".
bool startsWithBrace(std::string_view content)
{
    std::size_t first = 0;
    while (first < content.size() && sheet::isBlank(content[first]))
        ++first;
    return first < content.size() && content[first] == '{';
}

// The first bracket chord of text at or after at: "[X]" with X a chord or one chord in
// parentheses, at most MaxBracket bytes. Sets chord to X's chord; returns the "[", or npos.
std::size_t findBracketChord(std::string_view text, std::size_t at, std::string_view &chord,
                             sheet::ChordShape &shape, Notation notation)
{
    while ((at = text.find('[', at)) != std::string_view::npos) {
        const std::size_t open = at;
        const std::size_t scanEnd = std::min(text.size(), open + SheetTransposer::MaxBracket + 2);
        std::size_t close = open + 1;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            chord = text.substr(open + 1, close - open - 1);
            if (sheet::readChord(chord, notation, shape))
                return open;
            const std::string_view inner =
                chord.size() > 2 && chord.front() == '(' && chord.back() == ')'
                ? chord.substr(1, chord.size() - 2)
                : std::string_view();
            if (sheet::readChord(inner, notation, shape)) {
                chord = inner;
                return open;
            }
            at = close + 1;
        } else {
            at = close;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool SheetTransposer::Pass::firstBracketChord(std::string_view text, std::string_view &chord,
                                              sheet::ChordShape &shape) const
{
    return findBracketChord(text, 0, chord, shape, m_options.From) != std::string_view::npos;
}

// A whole line without its LF; ended says whether an LF followed it, and mayHoldBracket false
// that it holds no "[". The kinds of line are tried in the order of the grammar. Returns false
// for a line removed with its end.
bool SheetTransposer::Pass::writeLine(std::string_view line, bool ended, bool mayHoldBracket,
                                      Output &out)
{
    const std::string_view content = contentOf(line, ended);
    const std::size_t lineStart = out.size();
    // The header holds at most the file's first MaxHeader bytes, in whole lines.
    if (m_inHeader && m_fileBytes + line.size() + (ended ? 1 : 0) > MaxHeader)
        m_inHeader = false;
    const bool braceBefore = std::exchange(m_braceSeen, m_braceSeen || startsWithBrace(content));
    if (m_block != sheet::Block::None) {
        if (content.size() <= MaxChordLine && sheet::endsBlock(content, m_block))
            m_block = sheet::Block::None;
        out.append(line);
        return true;
    }
    const bool mentionsCapo = m_options.Capo && m_mention.inLine(content);
    if (content.size() > MaxChordLine) {
        // Only bracket chords count on a line this long.
        if (brackets(line, true, out))
            movedChords(lineStart, line, ended, braceBefore, true, false, out);
        noteMention(mentionsCapo);
        return true;
    }
    if (const sheet::Block block = sheet::blockOpenedBy(content); block != sheet::Block::None) {
        m_block = block;
        out.append(line);
        return true;
    }
    // A capo line is never a chord line: its first token, or its second after a heading, is a
    // word. Chord lines, most lines of a sheet, are looked at first.
    const bool tokensRead = sheet::readChordLine(content, m_tokens, m_options.From);
    if (tokensRead) {
        if (m_tokens.chords) {
            noteMention(mentionsCapo);
            m_writer.chordLine(m_tokens, out);
            out.append(line.substr(content.size()));
            movedChords(lineStart, line, ended, braceBefore, false, false, out);
            return true;
        }
    }
    if (sheet::CapoLine capo; sheet::readCapoLine(content, capo))
        return writeCapoLine(line, content, capo, out);
    noteMention(mentionsCapo);
    if (sheet::KeyDirective key;
        sheet::findKeyDirective(content, key, sheet::keyNotation(m_options.From))) {
        m_spelling.keyLine(content.substr(key.chordStart, key.chordSize), key.shape);
        m_writer.keyLine(content, key, out);
        out.append(line.substr(content.size()));
        movedChords(lineStart, line, ended, braceBefore, false, true, out);
        return true;
    }
    if (mayHoldBracket && brackets(line, true, out)) {
        movedChords(lineStart, line, ended, braceBefore, true, false, out);
        return true;
    }
    if (!mayHoldBracket)
        out.append(line);
    if (!m_options.Warn)
        return true;
    const std::string_view token = sheet::chordsLeft(content, m_tokens, tokensRead, m_options.From);
    if (!token.empty())
        m_notes.push_back({SheetNote::Kind::ChordsLeft, m_lines + 1, std::string(token)});
    return true;
}

void SheetTransposer::Pass::noteMention(bool mentionsCapo)
{
    if (mentionsCapo)
        m_notes.push_back({SheetNote::Kind::CapoLeft, m_lines + 1, {}});
}

// Copies text with each "[X]" whose X is a chord or one chord in parentheses moved, and returns
// whether any moved. When the line goes on past text, an open bracket at its end is held back.
bool SheetTransposer::Pass::brackets(std::string_view text, bool lineEnds, Output &out)
{
    bool moved = false;
    std::size_t copied = 0;
    std::string_view chord;
    sheet::ChordShape shape;
    for (std::size_t at = 0;
         findBracketChord(text, at, chord, shape, m_options.From) != std::string_view::npos;
         at = copied) {
        const auto chordStart = static_cast<std::size_t>(chord.data() - text.data());
        out.append(text.substr(copied, chordStart - copied));
        m_writer.chord(chord, shape, out);
        copied = chordStart + chord.size();
        moved = true;
    }
    // An open bracket at the end of a part of a line may close in the next part.
    if (const std::size_t open = text.rfind('['); !lineEnds && open != std::string_view::npos
        && open >= copied && text.find(']', open) == std::string_view::npos
        && text.size() - open - 1 <= MaxBracket) {
        out.append(text.substr(copied, open - copied));
        m_bracket.assign(text.substr(open));
        return moved;
    }
    out.append(text.substr(copied));
    return moved;
}

// A part of a line too long for a chord line: only its brackets count, and in a block nothing.
void SheetTransposer::Pass::longLinePart(std::string_view text, bool lineEnds, Output &out)
{
    m_longLineBytes += text.size();
    if (m_block != sheet::Block::None) {
        out.append(text);
        return;
    }
    if (m_options.Capo)
        m_mention.add(text);
    if (!m_bracket.empty()) {
        const std::size_t room = MaxBracket - (m_bracket.size() - 1);
        const std::size_t scanEnd = std::min(room + 1, text.size());
        std::size_t close = 0;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            const std::string bracket =
                std::exchange(m_bracket, {}) + std::string(text.substr(0, close + 1));
            brackets(bracket, true, out);
            text.remove_prefix(close + 1);
        } else if (close == text.size() && text.size() <= room && !lineEnds) {
            m_bracket.append(text);
            return;
        } else {
            out.append(m_bracket);
            out.append(text.substr(0, close));
            m_bracket.clear();
            text.remove_prefix(close);
        }
    }
    brackets(text, lineEnds, out);
}

} // namespace lirenza
