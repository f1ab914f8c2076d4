/*
 * Cuts a chord sheet that arrives in arbitrary pieces back into lines and hands each to writeLine,
 * or to longLinePart once it outgrows HeldBytesLimit. Between calls an unfinished line waits whole
 * in m_line, or streams with m_longLine set; while m_holding is set, new pieces go to m_held and
 * scanHeld instead. finish must follow the last piece: it writes what is still open and resets the
 * state for the next file. SheetTransposer forwards to this pass, and TransposeSheet runs the
 * whole cycle over one text.
 */
#include "pass.h"

#include "scan.h"

namespace lirenza {

// m_capoMatters gates the holding of the header: with neither a capo nor a target key set,
// startsHolding is never asked and lines are written as they come.
SheetTransposer::Pass::Pass(const SheetOptions &options)
    : m_options(options)
    , m_spelling(options)
    , m_writer(m_spelling, options)
    , m_capoMatters(options.Capo || options.ToKey)
{ }

void SheetTransposer::Pass::feed(std::string_view piece, std::string &out)
{
    Output output(out);
    if (m_holding) {
        m_held.append(piece);
        scanHeld(false, output);
        return;
    }
    feedLines(piece, output);
}

// Whole lines go to the kinds of line one at a time; the start of a line that may still be short
// enough for a chord line is held until its end comes, and a longer line streams through, holding
// at most one open bracket.
void SheetTransposer::Pass::feedLines(std::string_view piece, Output &out)
{
    const char *at = piece.data();
    const char *const end = at + piece.size();
    if (m_longLine || !m_line.empty()) {
        at = continueHeldLine(piece, out);
        if (at == nullptr)
            return;
    }
    while (at != end) {
        // Most lines hold no bracket: one look finds their end and tells so.
        const char *lf = scan::findEither(at, end, '\n', '[');
        const bool bracket = lf != end && *lf == '[';
        if (bracket)
            lf = scan::findLineEnd(lf, end);
        const std::string_view line(at, static_cast<std::size_t>(lf - at));
        // Asked before any of the line is written, even if its end has not come yet, because hold
        // takes over everything from the line's start to the end of the piece.
        if (m_capoMatters && startsHolding(line, lf != end)) {
            hold(std::string_view(at, static_cast<std::size_t>(end - at)), out);
            return;
        }
        if (lf == end) {
            holdRest(line, out);
            return;
        }
        endLine(writeLine(line, true, bracket, out), line.size() + 1, out);
        at = lf + 1;
    }
}

// A line whose LF is dropped still counts, so m_lines follows the input, not the output. Until
// this runs, the current line's number is m_lines + 1.
void SheetTransposer::Pass::endLine(bool keepEnd, std::size_t size, Output &out)
{
    if (keepEnd)
        out.put('\n');
    ++m_lines;
    m_fileBytes += size;
}

void SheetTransposer::Pass::finish(std::string &out)
{
    {
        Output output(out);
        if (m_holding)
            scanHeld(true, output);
        if (m_longLine) {
            output.append(m_bracket);
            if (m_options.Capo && m_mention.found())
                m_notes.push_back({SheetNote::Kind::CapoLeft, m_lines + 1, {}});
        } else if (!m_line.empty()) {
            // No LF ended this line, so the result, whether to keep one, is not needed.
            writeLine(m_line, false, true, output);
        }
    }
    // Must come before startFile, which resets both the spelling and m_lines.
    if (m_spelling.keptAsItIs())
        m_notes.push_back({SheetNote::Kind::KeyMismatch, m_lines + 1, m_spelling.songKey()});
    startFile();
}

// Leaves m_notes alone, so the notes of a finished file can still be taken.
void SheetTransposer::Pass::startFile()
{
    m_spelling.startFile();
    m_line.clear();
    m_bracket.clear();
    m_longLine = false;
    m_block = sheet::Block::None;
    m_lines = 0;
    m_fileBytes = 0;
    m_inHeader = true;
    m_headerKnown = false;
    m_headerCapo = -1;
    m_holding = false;
    m_held.clear();
    m_braceSeen = false;
    m_capoAdded = false;
}

// Goes on with the line that the last piece left open; returns where the piece's next line
// starts, or its end, or nullptr when the header is held from that line on.
const char *SheetTransposer::Pass::continueHeldLine(std::string_view piece, Output &out)
{
    const char *const lf = scan::findLineEnd(piece.data(), piece.data() + piece.size());
    const bool ends = lf != piece.data() + piece.size();
    const std::string_view part = piece.substr(0, static_cast<std::size_t>(lf - piece.data()));
    if (!m_longLine) {
        if (m_line.size() + part.size() <= HeldBytesLimit) {
            m_line.append(part);
            if (!ends)
                return lf;
            if (m_capoMatters && startsHolding(m_line, true)) {
                // m_line already holds part, so only the piece from its LF on is added: "Am "
                // followed by "G\nD" is held as "Am G\nD".
                hold(std::exchange(m_line, {}) + std::string(piece.substr(part.size())), out);
                return nullptr;
            }
            const bool keepEnd = writeLine(m_line, true, true, out);
            endLine(keepEnd, m_line.size() + 1, out);
            m_line.clear();
            return lf + 1;
        }
        // Here part has not been appended to m_line, so the whole piece is added.
        if (m_capoMatters && startsHolding(m_line + std::string(part), false)) {
            hold(std::exchange(m_line, {}) + std::string(piece), out);
            return nullptr;
        }
        startLongLine(m_line, out);
        m_line.clear();
    }
    longLinePart(part, ends, out);
    if (!ends)
        return lf;
    if (m_options.Capo && m_mention.found())
        m_notes.push_back({SheetNote::Kind::CapoLeft, m_lines + 1, {}});
    endLine(true, m_longLineBytes + 1, out);
    m_longLine = false;
    return lf + 1;
}

void SheetTransposer::Pass::startLongLine(std::string_view start, Output &out)
{
    // The byte count and the mention search start over before the first part goes through; later
    // parts carry on from them.
    m_longLine = true;
    m_longLineBytes = 0;
    m_mention.startLine();
    longLinePart(start, false, out);
}

void SheetTransposer::Pass::holdRest(std::string_view rest, Output &out)
{
    if (rest.size() <= HeldBytesLimit) {
        m_line.assign(rest);
        return;
    }
    startLongLine(rest, out);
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
    // Room for some growth up front: 800 bytes of text ask for 800 + 100 + 64 = 964.
    Output(out).reserve(text.size() + text.size() / 8 + 64);
    SheetTransposer pass(options);
    pass.feed(text, out);
    pass.finish(out);
    return out;
}

} // namespace lirenza
