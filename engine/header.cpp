#include "pass.h"

#include "notation.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lirenza {
namespace {

std::string_view contentOf(std::string_view line, bool ended)
{
    return ended && line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

} // namespace

// While the capo of the header is not known, its first key line or long line is held with all
// that follows until the header ends: the capo lines below a key line count for it, and a long
// line may be the line that a capo line is added before.
bool SheetTransposer::Pass::startsHolding(std::string_view line, bool ended) const
{
    if (!m_capoMatters || !m_inHeader || m_headerKnown || m_block != sheet::Block::None
        || m_fileBytes + line.size() + (ended ? 1 : 0) > MaxHeader)
        return false;
    const std::string_view content = contentOf(line, ended);
    if (line.size() > HeldBytesLimit || content.size() > MaxChordLine)
        return true;
    if (!ended)
        return false;
    // A file whose key does not fit --to-key is copied as it is, its capo lines too.
    sheet::CapoLine capo;
    sheet::KeyDirective key;
    return (m_options.ToKey && m_options.Capo && sheet::readCapoLine(content, capo))
        || sheet::findKeyDirective(content, key, sheet::keyNotation(m_options.From));
}

void SheetTransposer::Pass::hold(std::string_view rest, Output &out)
{
    m_holding = true;
    m_held.assign(rest);
    m_heldRead = 0;
    m_heldSearched = 0;
    m_heldBytes = m_fileBytes;
    m_heldBlock = m_block;
    m_firstChord.clear();
    scanHeld(false, out);
}

// Reads the held lines for the end of the header and the capo lines in it; once the end is
// found, the file's end comes or the header fills MaxHeader, the held lines go on as any.
void SheetTransposer::Pass::scanHeld(bool fileEnds, Output &out)
{
    for (;;) {
        // A line that comes in many reads is looked through once.
        const std::size_t lf = m_held.find('\n', std::max(m_heldRead, m_heldSearched));
        m_heldSearched = lf == std::string::npos ? m_held.size() : lf;
        const bool ended = lf != std::string::npos;
        const std::size_t size = (ended ? lf + 1 : m_held.size()) - m_heldRead;
        if (m_heldBytes + size > MaxHeader || (!ended && (!fileEnds || size == 0))) {
            if (m_heldBytes + size > MaxHeader || fileEnds)
                release(out);
            return;
        }
        const std::string_view line(m_held.data() + m_heldRead, size - (ended ? 1 : 0));
        m_heldRead += size;
        m_heldBytes += size;
        if (headerEndsAt(line, ended) || !ended) {
            release(out);
            return;
        }
    }
}

// Reads one held line: whether it ends the header.
bool SheetTransposer::Pass::headerEndsAt(std::string_view line, bool ended)
{
    const std::string_view content = contentOf(line, ended);
    const bool longLine = content.size() > MaxChordLine;
    if (m_heldBlock != sheet::Block::None) {
        if (!longLine && sheet::endsBlock(content, m_heldBlock))
            m_heldBlock = sheet::Block::None;
        return false;
    }
    if (!longLine) {
        if (const sheet::Block block = sheet::blockOpenedBy(content); block != sheet::Block::None) {
            m_heldBlock = block;
            return false;
        }
        if (sheet::CapoLine capo; sheet::readCapoLine(content, capo)) {
            m_headerCapo = capo.fret;
            return false;
        }
        if (sheet::KeyDirective key;
            sheet::findKeyDirective(content, key, sheet::keyNotation(m_options.From))) {
            if (m_firstChord.empty()) {
                m_firstChord = content.substr(key.chordStart, key.chordSize);
                m_firstShape = key.shape;
                m_firstNotation = sheet::keyNotation(m_options.From);
            }
            return false;
        }
    }
    return findFirstChord(line, ended);
}

// Whether a line outside any block that is no block, capo or key line holds a chord that moves, a
// long one only in brackets; the first such chord is kept when none is yet. ended: an LF followed
// the line.
bool SheetTransposer::Pass::findFirstChord(std::string_view line, bool ended)
{
    std::string_view chord;
    sheet::ChordShape shape;
    const std::string_view content = contentOf(line, ended);
    if (content.size() <= MaxChordLine && sheet::readChordLine(content, m_tokens, m_options.From)) {
        if (m_tokens.chords) {
            const auto first = std::find_if(
                m_tokens.tokens.begin(), m_tokens.tokens.end(), [](const sheet::Token &token) {
                    return token.kind == sheet::TokenKind::Chord
                        || token.kind == sheet::TokenKind::ChordsInParentheses;
                });
            chord = m_tokens.content().substr(first->start, first->end - first->start);
            shape = first->shape;
            if (first->kind == sheet::TokenKind::ChordsInParentheses) {
                std::vector<std::size_t> ends;
                sheet::cutChordsInParentheses(chord, ends, m_options.From);
                chord = chord.substr(1, ends.front() - 2);
                sheet::readChord(chord, m_options.From, shape);
            }
        }
    }
    if (chord.empty() && !firstBracketChord(line, chord, shape))
        return false;
    if (m_firstChord.empty()) {
        m_firstChord = chord;
        m_firstShape = shape;
        m_firstNotation = m_options.From;
    }
    return true;
}

void SheetTransposer::Pass::release(Output &out)
{
    m_holding = false;
    m_headerKnown = true;
    m_spelling.setCapo(std::max(m_headerCapo, 0));
    if (!m_firstChord.empty())
        m_spelling.firstChord(m_firstChord, m_firstShape, m_firstNotation);
    const std::string held = std::exchange(m_held, {});
    feedLines(held, out);
}

// After a line that holds a chord that moves: the first such line of a file whose header names
// no capo gets a capo line before it, where a capo is asked for; and the first that is no key
// line ends the header.
void SheetTransposer::Pass::movedChords(std::size_t lineStart, std::string_view line, bool ended,
                                        bool braceBefore, bool bracketChord, bool keyLine,
                                        Output &out)
{
    if (!m_capoAdded && m_options.Capo && m_options.CapoFret > 0 && m_headerCapo < 0
        && !m_spelling.keptAsItIs()) {
        const std::string_view content = contentOf(line, ended);
        const bool directive =
            braceBefore || bracketChord || content.find_first_not_of(" \t") == content.find('{');
        std::string added = directive ? "{capo: " : "Capo ";
        added += std::to_string(m_options.CapoFret);
        added += directive ? "}" : "";
        added += ended && line.ends_with('\r') ? "\r\n" : "\n";
        out.insert(lineStart, added);
    }
    m_capoAdded = true;
    if (!keyLine) {
        m_inHeader = false;
        m_headerKnown = true;
    }
}

// A capo line: in the header its fret counts from the file's start, after it from its own line.
// With a capo asked for, it names that fret, or goes with its end for none.
bool SheetTransposer::Pass::writeCapoLine(std::string_view line, std::string_view content,
                                          const sheet::CapoLine &capo, Output &out)
{
    if (!m_inHeader) {
        m_spelling.setCapo(capo.fret);
    } else if (!m_headerKnown) {
        // No chord has moved yet: the fret counts from here as from the start.
        m_headerCapo = capo.fret;
        m_spelling.setCapo(capo.fret);
    }
    if (!m_options.Capo || m_spelling.keptAsItIs()) {
        out.append(line);
        return true;
    }
    if (m_options.CapoFret == 0)
        return false;
    sheet::writeCapoLine(content, capo, m_options.CapoFret, out);
    out.append(line.substr(content.size()));
    return true;
}

} // namespace lirenza
