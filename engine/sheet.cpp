#include "sheet.h"

#include "chordwriter.h"
#include "keys.h"
#include "lines.h"
#include "output.h"
#include "scan.h"

#include <algorithm>
#include <utility>

namespace lirenza {
namespace {

using sheet::Block;

// The content of a line: without the CR of a CR LF end.
std::string_view contentOf(std::string_view line, bool ended)
{
    return ended && line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

} // namespace

// Reads a file across its reads: whole lines go to the kinds of line one at a time; the start
// of a line that may still be short enough for a chord line is held until its end comes, and a
// longer line streams through, holding at most one open bracket.
class SheetTransposer::Pass
{
public:
    explicit Pass(const SheetOptions &options)
        : m_options(options)
        , m_spelling(options)
        , m_writer(m_spelling)
    { }

    void feed(std::string_view piece, std::string &out);
    void finish(std::string &out);
    std::size_t heldBytes() const { return m_line.size() + m_bracket.size(); }
    std::vector<SheetNote> takeNotes() { return std::exchange(m_notes, {}); }

private:
    const char *continueHeldLine(std::string_view piece, Output &out);
    void holdRest(std::string_view rest, Output &out);
    void writeLine(std::string_view line, bool ended, bool mayHoldBracket, Output &out);
    bool brackets(std::string_view text, bool lineEnds, Output &out);
    void longLinePart(std::string_view text, bool lineEnds, Output &out);

    SheetOptions m_options;
    sheet::Spelling m_spelling;
    sheet::ChordWriter m_writer;
    // The start of a line that may still be short enough for a chord line.
    std::string m_line;
    // Within a longer line: an open "[" and what followed it.
    std::string m_bracket;
    bool m_longLine = false;
    Block m_block = Block::None;
    std::size_t m_lines = 0;
    std::vector<SheetNote> m_notes;
    sheet::LineTokens m_tokens;
};

void SheetTransposer::Pass::feed(std::string_view piece, std::string &out)
{
    Output output(out);
    const char *at = piece.data();
    const char *const end = at + piece.size();
    if (m_longLine || !m_line.empty())
        at = continueHeldLine(piece, output);
    while (at != end) {
        // Most lines hold no bracket: one look finds their end and tells so.
        const char *lf = scan::findLineEndOrBracket(at, end);
        const bool bracket = lf != end && *lf == '[';
        if (bracket)
            lf = scan::findLineEnd(lf, end);
        if (lf == end) {
            holdRest(std::string_view(at, static_cast<std::size_t>(end - at)), output);
            break;
        }
        writeLine(std::string_view(at, static_cast<std::size_t>(lf - at)), true, bracket, output);
        output.put('\n');
        ++m_lines;
        at = lf + 1;
    }
}

void SheetTransposer::Pass::finish(std::string &out)
{
    {
        Output output(out);
        if (m_longLine)
            output.append(m_bracket);
        else if (!m_line.empty())
            writeLine(m_line, false, true, output);
    }
    if (m_spelling.keptAsItIs())
        m_notes.push_back({SheetNote::Kind::KeyMismatch, m_lines + 1, m_spelling.songKey()});
    m_spelling.startFile();
    m_line.clear();
    m_bracket.clear();
    m_longLine = false;
    m_block = Block::None;
    m_lines = 0;
}

// Goes on with the line that the last piece left open; returns where the piece's next line
// starts, or its end.
const char *SheetTransposer::Pass::continueHeldLine(std::string_view piece, Output &out)
{
    const char *const lf = scan::findLineEnd(piece.data(), piece.data() + piece.size());
    const bool ends = lf != piece.data() + piece.size();
    const std::string_view part = piece.substr(0, static_cast<std::size_t>(lf - piece.data()));
    if (m_longLine) {
        longLinePart(part, ends, out);
    } else if (m_line.size() + part.size() > HeldBytesLimit) {
        m_longLine = true;
        longLinePart(m_line, false, out);
        m_line.clear();
        longLinePart(part, ends, out);
    } else {
        m_line.append(part);
        if (!ends)
            return lf;
        writeLine(m_line, true, true, out);
        m_line.clear();
    }
    if (!ends)
        return lf;
    out.put('\n');
    m_longLine = false;
    ++m_lines;
    return lf + 1;
}

void SheetTransposer::Pass::holdRest(std::string_view rest, Output &out)
{
    if (rest.size() <= HeldBytesLimit) {
        m_line.assign(rest);
        return;
    }
    m_longLine = true;
    longLinePart(rest, false, out);
}

// A whole line without its LF; ended says whether an LF followed it, and mayHoldBracket false
// that it holds no "[". The kinds of line are tried in the order of the grammar.
void SheetTransposer::Pass::writeLine(std::string_view line, bool ended, bool mayHoldBracket,
                                      Output &out)
{
    const std::string_view content = contentOf(line, ended);
    if (content.size() > MaxChordLine) {
        if (m_block == Block::None)
            brackets(line, true, out);
        else
            out.append(line);
        return;
    }
    if (m_block != Block::None) {
        if (sheet::endsBlock(content, m_block))
            m_block = Block::None;
        out.append(line);
        return;
    }
    if (const Block block = sheet::blockOpenedBy(content); block != Block::None) {
        m_block = block;
        out.append(line);
        return;
    }
    const bool tokensRead = sheet::mayStartChordLine(content);
    if (tokensRead) {
        sheet::readTokens(content, m_tokens);
        if (m_tokens.chords) {
            m_writer.chordLine(m_tokens, out);
            out.append(line.substr(content.size()));
            return;
        }
    }
    if (sheet::KeyDirective key; sheet::findKeyDirective(content, key)) {
        m_writer.keyLine(content, key, out);
        out.append(line.substr(content.size()));
        return;
    }
    if (!mayHoldBracket)
        out.append(line);
    else if (brackets(line, true, out))
        return;
    if (!m_options.Warn)
        return;
    const std::string_view token = sheet::chordsLeft(content, m_tokens, tokensRead);
    if (!token.empty())
        m_notes.push_back({SheetNote::Kind::ChordsLeft, m_lines + 1, std::string(token)});
}

// Copies text with each "[X]" whose X is a chord or one chord in parentheses moved, and returns
// whether any moved. When the line goes on past text, an open bracket at its end is held back.
bool SheetTransposer::Pass::brackets(std::string_view text, bool lineEnds, Output &out)
{
    bool moved = false;
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = text.find('[', at)) != std::string_view::npos) {
        const std::size_t open = at;
        const std::size_t scanEnd = std::min(text.size(), open + MaxBracket + 2);
        std::size_t close = open + 1;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            std::string_view chord = text.substr(open + 1, close - open - 1);
            sheet::ChordShape shape;
            if (!sheet::parseChord(chord, shape)) {
                const std::string_view inner =
                    chord.size() > 2 && chord.front() == '(' && chord.back() == ')'
                    ? chord.substr(1, chord.size() - 2)
                    : std::string_view();
                chord = sheet::parseChord(inner, shape) ? inner : std::string_view();
            }
            if (!chord.empty()) {
                const auto chordStart = static_cast<std::size_t>(chord.data() - text.data());
                out.append(text.substr(copied, chordStart - copied));
                m_writer.chord(chord, shape, out);
                copied = chordStart + chord.size();
                moved = true;
            }
            at = close + 1;
        } else if (close == text.size() && !lineEnds && close - open - 1 <= MaxBracket) {
            out.append(text.substr(copied, open - copied));
            m_bracket.assign(text.substr(open));
            return moved;
        } else {
            at = close;
        }
    }
    out.append(text.substr(copied));
    return moved;
}

// A part of a line too long for a chord line: only its brackets count, and in a block nothing.
void SheetTransposer::Pass::longLinePart(std::string_view text, bool lineEnds, Output &out)
{
    if (m_block != Block::None) {
        out.append(text);
        return;
    }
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

std::vector<SheetNote> SheetTransposer::takeNotes()
{
    return m_pass->takeNotes();
}

std::string TransposeSheet(std::string_view text, const SheetOptions &options)
{
    std::string out;
    Output(out).reserve(text.size() + text.size() / 8 + 64);
    SheetTransposer pass(options);
    pass.feed(text, out);
    pass.finish(out);
    return out;
}

} // namespace lirenza
