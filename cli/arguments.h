// Command-line arguments of lirenza-transpose.
#pragma once

#include "sheet.h"
#include "transposer.h"

#include <string>
#include <vector>

namespace lirenza::cli {

struct Arguments
{
    enum class Action { Transpose, Help, Version };
    Action action = Action::Transpose;
    TransposeOptions options;
    bool sheet = false;
    bool keySpelling = false; // each file spelled by its key; options.UseSharps is then unused
    bool warn = false;        // with sheet: report lines left with chords
    bool toKey = false;       // with sheet: each file to key; options.Up and Semitones unused
    SheetKey key;
    std::string keyName;               // key as given
    bool capo = false;                 // with sheet: each file rewritten for a capo at capoFret
    int capoFret = 0;                  // 0 to 11; 0: the chords as they sound
    Notation from = Notation::English; // with sheet: what chords are read in
    Notation to = Notation::English;   // with sheet: what they are written in; from unless given
    std::vector<std::string> files;    // empty: standard input; "-" also means standard input
};

struct ParseResult
{
    Arguments arguments;
    std::string error; // one line naming the problem; empty when the arguments are good
};

// Reads the arguments after the program name the way GNU tools do: options and files in any
// order, short options run together ("-dn3"), values joined or apart, long options abbreviated
// as long as the abbreviation names only one. Keeps no state between calls.
ParseResult parseArguments(const std::vector<std::string> &args);

std::string usageText();

} // namespace lirenza::cli
