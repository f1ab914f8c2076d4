#include "pass.h"

#include <algorithm>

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
    sheet::KeyDirective key;
    return ended && sheet::findKeyDirective(content, key);
}

void SheetTransposer::Pass::hold(std::string_view rest, Output &out)
{
    m_holding = true;
    m_held.assign(rest);
    m_heldRead = 0;
    m_heldBytes = m_fileBytes;
    m_heldBlock = m_block;
    scanHeld(false, out);
}

// Reads the held lines for the end of the header and the capo lines in it; once the end is
// found, the file's end comes or the header fills MaxHeader, the held lines go on as any.
void SheetTransposer::Pass::scanHeld(bool fileEnds, Output &out)
{
    for (;;) {
        const std::size_t lf = m_held.find('\n', m_heldRead);
        const bool ended = lf != std::string::npos;
        const std::size_t size = (ended ? lf + 1 : m_held.size()) - m_heldRead;
        if (m_heldBytes + size > MaxHeader || (!ended && fileEnds) || (size == 0 && fileEnds)) {
            release(out);
            return;
        }
        if (!ended)
            return;
        const std::string_view line(m_held.data() + m_heldRead, lf - m_heldRead);
        const std::string_view content = contentOf(line, true);
        m_heldRead += size;
        m_heldBytes += size;
        if (m_heldBlock != sheet::Block::None) {
            if (content.size() <= MaxChordLine && sheet::endsBlock(content, m_heldBlock))
                m_heldBlock = sheet::Block::None;
            continue;
        }
        if (content.size() > MaxChordLine) {
            if (holdsBracketChord(line)) {
                release(out);
                return;
            }
            continue;
        }
        if (const sheet::Block block = sheet::blockOpenedBy(content); block != sheet::Block::None) {
            m_heldBlock = block;
            continue;
        }
        if (sheet::CapoLine capo; sheet::readCapoLine(content, capo)) {
            m_headerCapo = capo.fret;
            continue;
        }
        sheet::KeyDirective key;
        if (sheet::findKeyDirective(content, key))
            continue;
        if (sheet::mayStartChordLine(content)) {
            sheet::readTokens(content, m_tokens);
            if (m_tokens.chords) {
                release(out);
                return;
            }
        }
        if (holdsBracketChord(line)) {
            release(out);
            return;
        }
    }
}

void SheetTransposer::Pass::release(Output &out)
{
    m_holding = false;
    m_headerKnown = true;
    m_spelling.setCapo(std::max(m_headerCapo, 0));
    const std::string held = std::exchange(m_held, {});
    feedLines(held, out);
}

// Before a line that holds a chord that moves: the first such line of a file whose header names
// no capo gets a capo line before it, where a capo is asked for; and the first that is no key
// line ends the header.
void SheetTransposer::Pass::movesChords(std::string_view line, bool ended, bool braceBefore,
                                        bool bracketChord, bool keyLine, Output &out)
{
    if (!m_capoAdded && m_options.Capo && m_options.CapoFret > 0 && m_headerCapo < 0) {
        const std::string_view content = contentOf(line, ended);
        const bool directive =
            braceBefore || bracketChord || content.find_first_not_of(" \t") == content.find('{');
        sheet::writeAddedCapoLine(m_options.CapoFret, directive, out);
        out.append(ended && line.ends_with('\r') ? "\r\n" : "\n");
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
    if (!m_options.Capo) {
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
