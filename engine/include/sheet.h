// Chord sheets as musicians keep them: chords over lyrics, ChordPro brackets and key
// directives. Only chords are rewritten; lyrics, headings and every other byte stay as they are.
//
// A sheet is read line by line. A line ends at LF (the last one may lack it); a CR right before
// the LF belongs to the line end. Tokens are the runs of bytes other than space, tab and CR.
// - A chord is a whole token (or bracket content) Root Suffix ["/" Root], or "/" Root alone (a
//   bass note). A root is A to H with at most one "#", "b", "♯" or "♭" (greedy: "Cb5" is "Cb"
//   and "5"). The suffix is any sequence of the pieces maj min dim aug sus add alt ma mi Maj
//   omit no m M o + - ( ) , ^ ° ø Δ △, a run of digits, or "#", "b", "♯", "♭" or "/" and a run
//   of digits. Root and bass move as TransposeRoot moves them; the suffix is kept. A chord with
//   "♯" or "♭" in its root or bass has its new root and bass written with "♯" and "♭".
// - A ChordPro tab, ABC or LilyPond block ({start_of_tab} or {sot} to {end_of_tab} or {eot},
//   {start_of_abc} to {end_of_abc}, {start_of_ly} to {end_of_ly}) is copied as it stands.
// - A chord line (at most MaxChordLine bytes without its end, no "--" in it) holds at least one
//   chord and only chords, chords in parentheses ("(Am)", "(F)(F/C)") and annotations: tokens of
//   | : / % . - * ~ ( ), "x" or "X", a repeat "x2" or "2x" of one or two digits, "N.C." "NC"
//   "N.C", these in parentheses, a first token that ends with ":" ("Intro:"), and a closing
//   remark: last tokens from "(" to ")" that hold no chord and no other parenthesis, after a
//   chord. A "." that starts the line reads as a blank and stays. A line whose first token
//   starts with "Tuning:" in any letter case is never a chord line. Every chord moves and the
//   columns, counted in characters, stay: a token after a gap of spaces starts at its old column
//   while a space stays before it, else one space after the previous token. Gaps with a tab or
//   CR, the gaps inside a remark, leading and trailing blanks are copied.
// - A key directive ("{key: G}", "{k:Am}", "{meta: key G}", blanks around the parts) has its
//   chord moved.
// - In any other line, of any length, each [X] whose content (no brackets, at most 64 bytes)
//   is a chord or one chord in parentheses has X moved.
// The rules are tried in that order.
//
// Key spelling: the first chord that a file moves decides sharps or flats for the whole file.
// Its moved root (a bass alone: its note), 3 semitones higher for a minor chord, is the key:
// F, Bb, Eb, Ab and Db are written with flats, every other key with sharps.
// To a key: the first chord that a file moves names its key; the file moves from there to the
// key asked for, or stays as it is when one key is major and the other minor.
#pragma once

#include "transposer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lirenza {

// Bytes of the longest line, without its end, that can be a chord line, a key directive or the
// start or end of a block.
inline constexpr std::size_t MaxChordLine = 4096;

// A key to move songs to: a root and whether it is minor.
struct SheetKey
{
    int Position = 1; // 1 (C) to 12 (B or H)
    bool Minor = false;
    bool Flats = false; // spelled with flats: written with "b" or "♭", or by the key spelling table
};

// A root ("G", "Bb", "F♯", "H") with an optional "m"; false for anything else.
bool ParseSheetKey(std::string_view text, SheetKey &key);

struct SheetOptions
{
    // Transpose.UseSharps is ignored when KeySpelling is on; Up and Semitones when ToKey is.
    TransposeOptions Transpose;
    bool KeySpelling = false; // each file chooses sharps or flats by the key of its first chord
    bool Warn = false;        // note lines that look like chords but are left as they are
    bool ToKey = false;       // each file moves from the key of its first chord to Key
    SheetKey Key;
};

// What a pass tells about a file beside its output.
struct SheetNote
{
    enum class Kind {
        ChordsLeft,  // line Line looks like chords but is left as it is; Text is its first token
                     // that is no chord and no annotation
        KeyMismatch, // the file is in key Text, major where Key is minor or the other way round,
                     // and was copied as it is
    };
    Kind Type;
    std::size_t Line; // from 1
    std::string Text;
};

// Streams one file of a chord sheet after another, holding back at most one line of a length
// that can still be a chord line, or one open bracket.
class SheetTransposer
{
public:
    static constexpr std::size_t MaxChordLine = lirenza::MaxChordLine;
    static constexpr std::size_t MaxBracket = 64; // bytes between "[" and "]"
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

    // Takes the spelling and key that other has decided in the same file, for a pass that takes
    // the file up at a line start that other has reached. Both passes have the same options.
    void takeSpelling(const SheetTransposer &other);

    // Where a pass stands between two lines: what the lines after depend on beside the spelling.
    struct Mark
    {
        std::size_t Lines = 0; // lines passed in the file
        int Block = 0;         // the block the next line is in; 0 outside any
    };
    Mark mark() const;
    // Goes on at a line start as if the lines before had left it at mark.
    void resumeAt(const Mark &mark);

    // The notes of the lines passed since the last call, and at the end of a file its own.
    std::vector<SheetNote> takeNotes();

private:
    class Pass;
    std::unique_ptr<Pass> m_pass;
};

// Transposes one whole file of a chord sheet.
std::string TransposeSheet(std::string_view text, const SheetOptions &options);

} // namespace lirenza
