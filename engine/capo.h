// Capo lines: "{capo: 3}", "{c: Capo: III}", "Capo 4th fret" and the others a chord sheet names
// its capo with, and the word "capo" where it stands in other lines.
#pragma once

#include "output.h"

#include <cstddef>
#include <string_view>

namespace lirenza::sheet {

// Where a capo line's fret stands, and how it is written.
struct CapoLine
{
    int fret = 0;
    std::size_t fretStart = 0;
    std::size_t fretSize = 0;
    enum class Form { Digits, UpperRoman, LowerRoman } form = Form::Digits;
    std::size_t endingSize = 0; // "st", "nd", "rd" or "th" right after the fret, or none
};

// Whether content (a line without its end, outside any block) is a capo line.
bool readCapoLine(std::string_view content, CapoLine &capo);

// Writes content, a capo line, with fret (1 to 11) in the form of the fret it names.
void writeCapoLine(std::string_view content, const CapoLine &capo, int fret, Output &out);

// Finds the word "capo" in any letter case, a word being a run of ASCII letters, unless the word
// before it is "da" ("Da capo al fine"); a line may come in parts.
class CapoMention
{
public:
    // Whether a whole line holds the word.
    bool inLine(std::string_view content);

    // The same for a line that comes in parts.
    void startLine();
    void add(std::string_view part);
    // Whether the line, all of it added, holds the word.
    bool found();

private:
    void endWord();

    char m_word[5] = {};
    std::size_t m_wordSize = 0;
    bool m_afterDa = false;
    bool m_found = false;
};

} // namespace lirenza::sheet
