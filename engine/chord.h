// The grammar of one chord symbol in a chord sheet: Root Suffix ["/" Root].
#pragma once

#include <cstddef>
#include <string_view>

namespace lirenza::sheet {

// Where the parts of a chord stand in its text.
struct ChordShape
{
    std::size_t rootSize = 0;  // 1, or 2 with an accidental
    std::size_t suffixEnd = 0; // the suffix is [rootSize, suffixEnd); a bass follows a "/" there
    std::size_t bassSize = 0;  // 0 without a bass, else 1 or 2
};

// Whether text is one whole chord. A root is a letter A to H and at most one "#" or "b", taken
// greedily. The suffix is read left to right taking the longest of: maj min dim aug sus add alt
// m M o + - ( ) , ° ø Δ, a run of digits, or "#", "b" or "/" and a run of digits. It ends at the
// end of text, or at a "/" followed by a bass root that ends the text.
bool parseChord(std::string_view text, ChordShape &shape);

// Minor: the suffix starts with "m" but not "maj", or with "-".
bool isMinorSuffix(std::string_view suffix);

} // namespace lirenza::sheet
