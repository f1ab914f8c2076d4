// The capo rules of a chord sheet read plainly: what a capo line is and how it is written for
// another fret, which lines mention a capo, and which capo is in force at each line of a file.
#pragma once

#include "sheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lirenza::reference {

struct Line
{
    std::string content; // without its end
    std::string end;     // "\r\n", "\n" or nothing
};

// A capo line and where its fret and ordinal ending stand in it.
struct CapoLine
{
    int fret = 0;
    std::size_t fretAt = 0;
    std::size_t fretLength = 0;
    bool roman = false;
    std::optional<std::size_t> ordinalAt; // two letters: "st", "nd", "rd" or "th"
};

// The line as a capo line, when it is one; lines inside blocks are never read here.
std::optional<CapoLine> readCapoLine(const std::string &content);

// The capo line written for a capo at fret, 1 to 11, in the form it was written.
std::string capoLineFor(const std::string &content, const CapoLine &capo, int fret);

// Whether the line holds the word "capo" in any letter case, not after the word "da".
bool mentionsCapo(const std::string &content);

// What the sheet rules find in one line, read with no capo rules.
struct LineFound
{
    bool inBlock = false;      // inside a block, the lines that open and close it included
    bool movesChord = false;   // holds a chord that moves
    bool keyLine = false;      // a key line
    bool bracketChord = false; // holds a chord in square brackets that moves
};

// The capo of each line of a file and the capo line the file gets, if any.
struct CapoPlan
{
    std::vector<int> capo;        // in force at each line
    std::size_t insertBefore = 0; // the line the inserted capo line stands before
    std::string inserted;         // the inserted capo line with its end; empty for none
};

// The bytes of a file's beginning that its header may take.
inline constexpr std::size_t HeaderLimit = 1024 * 1024;

CapoPlan capoPlan(const std::vector<Line> &lines, const std::vector<LineFound> &found,
                  const SheetOptions &options);

} // namespace lirenza::reference
