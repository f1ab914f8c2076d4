// The transposition engine: spelling tables and the rewriting of chord roots in plain text.
// No state and no errors: the same text and options always give the same result.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lirenza {

// The twelve pitch classes upward from C; position p (1 to 12) is entry p - 1.
inline constexpr std::array<std::string_view, 12> SharpNames {"C",  "C#", "D",  "D#", "E",  "F",
                                                              "F#", "G",  "G#", "A",  "A#", "B"};
inline constexpr std::array<std::string_view, 12> FlatNames {"C",  "Db", "D",  "Eb", "E",  "F",
                                                             "Gb", "G",  "Ab", "A",  "Bb", "B"};

// The upper-case letters that start a chord root. Their lower-case forms are ordinary text.
inline constexpr std::array<char, 8> NoteLetters {'C', 'D', 'E', 'F', 'G', 'A', 'B', 'H'};

// The settings of one transposition. The defaults are the window's start options.
struct TransposeOptions
{
    bool Up = true; // move upward; false moves downward
    // Number of semitones. 0 and 12 keep the pitch and only respell it. Any other value outside
    // 0 to 12 is reduced modulo 12 in its direction (13 up is 1 up, -1 up is 11 up), so every
    // result is a table entry.
    int Semitones = 1;
    bool UseSharps = true; // spell results from SharpNames, else from FlatNames
    bool UseB = true;      // write position 12 as "B", else as "H"
};

// Rewrites one root name: a letter of NoteLetters followed by at most one accidental ("#" or
// "b"). "H" and "B" both read as position 12, "Cb" as 12, "Fb" as 5, "E#" as 6, "H#" as 1.
// "B#" reads as position 1 and "Hb" as position 11, what a musician means by them.
// Returns an entry of SharpNames or FlatNames, or "H". Any other input is returned unchanged.
std::string TransposeRoot(std::string_view root, const TransposeOptions &options);

// The pass over a text, fed in pieces: each upper-case C, D, E, F, G, A, B or H is a root that
// takes one following "#" or "b" with it; every other "#" and "b" is dropped; all other bytes,
// those above 127 included, are copied. The pieces of a text give what the whole text gives.
class TextTransposer
{
public:
    explicit TextTransposer(const TransposeOptions &options);
    ~TextTransposer();
    TextTransposer(const TextTransposer &) = delete;
    TextTransposer &operator=(const TextTransposer &) = delete;

    // Appends the transposed piece to out. A root letter at the end of the piece is held back
    // until the next piece tells whether an accidental follows it.
    void feed(std::string_view piece, std::string &out);

    // Ends the text: writes a held-back root letter and makes the pass ready for a new text.
    void finish(std::string &out);

private:
    class Table;
    std::unique_ptr<const Table> m_table;
    char m_heldLetter = 0;
};

// Transposes a whole text (lines separated by CR LF, though any bytes may stand in it).
std::string TransposeText(std::string_view text, const TransposeOptions &options);

} // namespace lirenza
