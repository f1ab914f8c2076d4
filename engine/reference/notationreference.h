// Chord names read and written in each notation, plainly: every way a root may be written is
// tried in turn, and the pitch of a number or numeral is counted from the key it is read in.
#pragma once

#include "sheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace lirenza::reference {

// A root or bass as read: its pitch and how it was written.
struct Note
{
    int position = 0;       // 1 (C) to 12 (B or H)
    std::string written;    // the name as it stands in the text
    std::string accidental; // as written: "#", "b", "♯", "♭", "is", "es", "s" or nothing
    bool lowerCase = false; // a German letter or a Roman numeral in lower case
    bool allCaps = false;   // a Latin name in upper case
    int degree = 0;         // a number or numeral: 1 to 7
};

struct Chord
{
    std::optional<Note> root; // none for a bass alone
    std::string suffix;       // as written
    std::optional<Note> bass;
};

// The notation that key lines of a file in notation are read and written in.
Notation keyNotation(Notation notation);

bool isNumbers(Notation notation);

// Whether text can be cut into suffix pieces, as a chord of the notation takes them.
bool isSuffix(std::string_view text, Notation notation);

// A Nashville time signature: "2/4", "3/4", "4/4", "5/4", "6/8", "7/8", "9/8" or "12/8".
bool isTimeSignature(std::string_view text);

// One whole chord in the notation; numbers and numerals count from tonic, 1 to 12.
std::optional<Chord> readChord(std::string_view text, Notation notation, int tonic = 1);

// The minor mark that begins the suffix ("m", "mi", "min" or "-"): its length, 0 for none.
std::size_t minorMark(const std::string &suffix, Notation notation);

// Minor by the letter case of its root alone: a German lower-case root, a Roman lower-case
// numeral that is no diminished chord, without a minor mark.
bool minorByCase(const Chord &chord, Notation notation);

bool isMinor(const Chord &chord, Notation notation);

// How a chord is written.
struct Writing
{
    Notation from = Notation::English; // what it was read in
    Notation to = Notation::English;
    bool sharps = true;
    bool useB = true;
    int tonic = 1; // of numbers and numerals, as moved
};

// The chord written again; its notes' positions are the pitches to write.
std::string writeChord(const Chord &chord, const Writing &writing);

// A key as ParseSheetKey gives it: a root with an optional "m", in the notation.
std::optional<SheetKey> readKey(std::string_view text, Notation notation);

} // namespace lirenza::reference
