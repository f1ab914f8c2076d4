// Chord sheets as musicians keep them: chords over lyrics, ChordPro brackets and key
// directives. Only chords are rewritten; lyrics, headings and every other byte stay as they are.
//
// A sheet is read line by line. A line ends at LF (the last one may lack it); a CR right before
// the LF belongs to the line end. Tokens are the runs of bytes other than space, tab and CR.
// - A chord is a whole token (or bracket content) Root Suffix ["/" Root]: a root is A to H with
//   at most one "#" or "b" (greedy: "Cb5" is "Cb" and "5"); the suffix is read left to right,
//   taking the longest of maj min dim aug sus add alt m M o + - ( ) , ° ø Δ, a run of digits, or
//   "#", "b" or "/" and a run of digits. Root and bass move as TransposeRoot moves them; the
//   suffix is kept.
// - A chord line (at most 4096 bytes without its end) holds at least one chord and only chords,
//   chords in parentheses and annotations: tokens of | : / % . - * ~ ( ), "x2" or "2x",
//   "N.C." "NC" "N.C", these in parentheses, and a first token that ends with ":" ("Intro:").
//   A line whose first token starts with "Tuning:" in any letter case is never a chord line.
//   Every chord moves and the columns stay: a token after a gap of spaces starts at its old
//   column while a space stays before it, else one space after the previous token. Gaps with a
//   tab or CR, leading and trailing blanks are copied.
// - A key directive ("{key: G}", "{k:Am}", blanks around the parts) has its chord moved.
// - In any other line, of any length, each [X] whose content (no brackets, at most 64 bytes)
//   is a chord has X moved.
// The rules are tried in that order.
//
// Key spelling: the first chord that a file moves decides sharps or flats for the whole file.
// Its moved root, 3 semitones higher for a minor chord (suffix "m" but not "maj", or "-"), is
// the key: F, Bb, Eb, Ab and Db are written with flats, every other key with sharps.
#pragma once

#include "transposer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lirenza {

struct SheetOptions
{
    TransposeOptions Transpose; // Transpose.UseSharps is ignored when KeySpelling is on
    bool KeySpelling = false;   // each file chooses sharps or flats by the key of its first chord
};

// Streams one file of a chord sheet after another, holding back at most one line of a length
// that can still be a chord line, or one open bracket.
class SheetTransposer
{
public:
    static constexpr std::size_t MaxChordLine = 4096; // bytes of a chord line without its end
    static constexpr std::size_t MaxBracket = 64;     // bytes between "[" and "]"
    // What heldBytes() never exceeds: a chord line and the CR of its end.
    static constexpr std::size_t HeldBytesLimit = MaxChordLine + 1;

    explicit SheetTransposer(const SheetOptions &options);
    ~SheetTransposer();
    SheetTransposer(const SheetTransposer &) = delete;
    SheetTransposer &operator=(const SheetTransposer &) = delete;

    // Appends the output for the piece; the pieces of a file give what the whole file gives.
    void feed(std::string_view piece, std::string &out);

    // Ends the file: flushes what is held. The next feed starts a new file, whose spelling is
    // decided anew.
    void finish(std::string &out);

    // Bytes of input held back since the last feed, waiting for the rest of their line.
    std::size_t heldBytes() const;

    // Whether the file's spelling is known: always, unless key spelling still waits for the
    // file's first chord.
    bool spellingDecided() const;

    // Takes the spelling that other has decided in the same file, for a pass that takes the file
    // up at a line start that other has reached. Both passes have the same options.
    void takeSpelling(const SheetTransposer &other);

private:
    class Pass;
    std::unique_ptr<Pass> m_pass;
};

// Transposes one whole file of a chord sheet.
std::string TransposeSheet(std::string_view text, const SheetOptions &options);

} // namespace lirenza
