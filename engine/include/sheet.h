// Chord sheets as musicians keep them: chords over lyrics, ChordPro brackets and key
// directives. Only chords are rewritten; lyrics, headings and every other byte stay as they are.
// The rules (what a chord is, the kinds of line and the order they are tried in, columns, key
// spelling, moving to a key) are told in full in the manual page, lirenza-transpose(1).
#pragma once

#include "transposer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lirenza {

// Bytes of the longest line, without its end, that can be a chord line, a key directive or the
// start or end of a block.
inline constexpr std::size_t MaxChordLine = 4096;

// How chord names are written: by letter in English, German or Latin, or by their distance
// from the key in force as Nashville numbers or Roman numerals. The manual page tells each.
enum class Notation : std::uint8_t { English, German, Latin, Nashville, Roman };

// The names of the notations as options take them, in the order of Notation.
inline constexpr std::array<std::string_view, 5> NotationNames {"english", "german", "latin",
                                                                "nashville", "roman"};

// A key to move songs to: a root and whether it is minor.
struct SheetKey
{
    int Position = 1; // 1 (C) to 12 (B or H)
    bool Minor = false;
    bool Flats = false; // spelled with flats: written with "b" or "♭", or by the key spelling table
};

// A root ("G", "Bb", "F♯", "H") with an optional "m"; false for anything else. In German a root
// is read as German chords read it ("B", "Fis", "fis" for F# minor), in Latin as Latin ("Sol",
// "Lam"); other notations read it in English.
bool ParseSheetKey(std::string_view text, SheetKey &key, Notation notation = Notation::English);

struct SheetOptions
{
    // Transpose.UseSharps is ignored when KeySpelling is on; Up and Semitones when ToKey is.
    TransposeOptions Transpose;
    bool KeySpelling = false; // each file chooses sharps or flats by the key of its first chord
    bool Warn = false;        // note lines that look like chords but are left as they are
    bool ToKey = false;       // each file moves from the key it sounds in to Key
    SheetKey Key;
    // Each file rewritten for a capo at fret CapoFret, 0 to 11 (0: the chords as they sound):
    // its capo lines name that fret, and its chords move by the count plus the capo in force
    // less CapoFret. Without it, capo lines are copied and chords move by the count.
    bool Capo = false;
    int CapoFret = 0;
    // What chords are read in, which decides what is a chord, and what they are written in.
    Notation From = Notation::English;
    Notation To = Notation::English;
};

// Whether a key is written with flats, as key spelling writes it: F, Bb, Eb, Ab and Db, a minor
// key by its relative major. position: 1 (C) to 12.
bool IsFlatKey(int position, bool minor);

// What a pass tells about a file beside its output.
struct SheetNote
{
    enum class Kind {
        ChordsLeft,  // line Line looks like chords but is left as it is; Text is its first token
                     // that is no chord and no annotation
        KeyMismatch, // the file is in key Text, major where Key is minor or the other way round,
                     // and was copied as it is
        CapoLeft,    // with Capo: line Line names a capo that is no capo line, left as it is
    };
    Kind Type;
    std::size_t Line; // from 1
    std::string Text;
};

// Streams one file of a chord sheet after another on the calling thread, holding back at most
// one line of a length that can still be a chord line, or one open bracket.
class SheetTransposer
{
public:
    static constexpr std::size_t MaxChordLine = lirenza::MaxChordLine;
    static constexpr std::size_t MaxBracket = 64; // bytes between "[" and "]"
    // What heldBytes() never exceeds without a capo asked for or a key to move to: a chord line
    // and the CR of its end.
    static constexpr std::size_t HeldBytesLimit = MaxChordLine + 1;
    // The most of a file's header that is held to read its capo, and what heldBytes() then never
    // exceeds.
    static constexpr std::size_t MaxHeader = 1024 * 1024;
    static constexpr std::size_t HeldHeaderLimit = MaxHeader + HeldBytesLimit;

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

    // The notes of the lines passed since the last call, and at the end of a file its own.
    std::vector<SheetNote> takeNotes();

private:
    class Pass;
    std::unique_ptr<Pass> m_pass;
};

// Transposes one whole file of a chord sheet.
std::string TransposeSheet(std::string_view text, const SheetOptions &options);

} // namespace lirenza
