// The sheet pass behind SheetTransposer: reading across reads (sheet.cpp), the kinds of line and
// their writing (linepass.cpp), and a file's header and capo lines (header.cpp).
#pragma once

#include "capo.h"
#include "chordwriter.h"
#include "keys.h"
#include "lines.h"
#include "output.h"
#include "sheet.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lirenza {

class SheetTransposer::Pass
{
public:
    explicit Pass(const SheetOptions &options);

    void feed(std::string_view piece, std::string &out);
    void finish(std::string &out);
    std::size_t heldBytes() const { return m_line.size() + m_bracket.size() + m_held.size(); }
    std::vector<SheetNote> takeNotes() { return std::exchange(m_notes, {}); }

private:
    // Reading across reads.
    void feedLines(std::string_view piece, Output &out);
    const char *continueHeldLine(std::string_view piece, Output &out);
    void holdRest(std::string_view rest, Output &out);
    void startLongLine(std::string_view start, Output &out);
    void endLine(bool keepEnd, std::size_t size, Output &out);
    void startFile();

    // The kinds of line. writeLine returns false for a line removed with its end.
    bool writeLine(std::string_view line, bool ended, bool mayHoldBracket, Output &out);
    bool writeCapoLine(std::string_view line, std::string_view content, const sheet::CapoLine &capo,
                       Output &out);
    bool brackets(std::string_view text, bool lineEnds, Output &out);
    void longLinePart(std::string_view text, bool lineEnds, Output &out);
    void noteMention(bool mentionsCapo);
    bool firstBracketChord(std::string_view text, std::string_view &chord,
                           sheet::ChordShape &shape) const;

    // The header: the lines before the first that holds a chord that moves, a key line's aside.
    bool startsHolding(std::string_view line, bool ended) const;
    void hold(std::string_view rest, Output &out);
    void scanHeld(bool fileEnds, Output &out);
    void release(Output &out);
    void movedChords(std::size_t lineStart, std::string_view line, bool ended, bool braceBefore,
                     bool bracketChord, bool keyLine, Output &out);
    bool headerEndsAt(std::string_view line, bool ended);
    bool findFirstChord(std::string_view line, bool ended);

    SheetOptions m_options;
    sheet::Spelling m_spelling;
    sheet::ChordWriter m_writer;
    // The start of a line that may still be short enough for a chord line.
    std::string m_line;
    // Within a longer line: an open "[" and what followed it.
    std::string m_bracket;
    bool m_longLine = false;
    std::size_t m_longLineBytes = 0; // of the long line so far
    sheet::Block m_block = sheet::Block::None;
    std::size_t m_lines = 0;
    std::size_t m_fileBytes = 0; // of the lines passed
    std::vector<SheetNote> m_notes;
    sheet::LineTokens m_tokens;
    sheet::CapoMention m_mention;

    // Whether the capo lines of the header decide anything: the chords' move with --capo, the
    // song's key with --to-key.
    bool m_capoMatters = false;
    bool m_inHeader = true;
    bool m_headerKnown = false; // its capo is known: the held header was read to its end
    int m_headerCapo = -1;      // the fret of its last capo line, -1 for none
    bool m_holding = false;
    std::string m_held;             // from the header's first key line on, while it is read
    std::size_t m_heldRead = 0;     // of m_held, read for the header's end
    std::size_t m_heldSearched = 0; // of m_held, looked through for a line end
    std::size_t m_heldBytes = 0;    // of the file, before the first held line not yet read
    sheet::Block m_heldBlock = sheet::Block::None;
    bool m_braceSeen = false; // a line so far starts with "{"
    bool m_capoAdded = false;
    // The first chord that moves in the held header, which --to-key with --capo decides by
    // before the capo lines above it are written.
    std::string m_firstChord;
    sheet::ChordShape m_firstShape;
    Notation m_firstNotation = Notation::English; // what it is read in: a key line's or chords'
};

} // namespace lirenza
