/*
 * Recognises a line that names a capo, rewrites its fret, and finds the word "capo" in other text.
 * readCapoLine trims the line and hands it to readDirective or readPhrase, which both use readFret
 * to fill a CapoLine with offsets into the untrimmed content. writeCapoLine needs that record with
 * the same content and copies what lies outside the fret and its ending unchanged. CapoMention
 * stands apart: it carries a word across calls, so a line in parts takes startLine, add for each
 * part, then found.
 */
#include "capo.h"

#include "rules.h"

#include <array>
#include <string>

namespace lirenza::sheet {
namespace {

constexpr std::size_t None = std::string_view::npos;

// Indexed by fret value. The empty entry at 0 only fills the place, so readFret searches from 1;
// otherwise a missing numeral would read as fret 0.
constexpr std::array<std::string_view, 12> UpperRoman {"",   "I",   "II",   "III", "IV", "V",
                                                       "VI", "VII", "VIII", "IX",  "X",  "XI"};
constexpr std::array<std::string_view, 12> LowerRoman {"",   "i",   "ii",   "iii", "iv", "v",
                                                       "vi", "vii", "viii", "ix",  "x",  "xi"};

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether text holds word at at, in any letter case.
bool wordAt(std::string_view text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// A fret at text[at]: one or two digits worth 0 to 11, or where romanToo a Roman numeral from I
// to XI in one letter case. Returns where it ends, or None.
std::size_t readFret(std::string_view text, std::size_t at, bool romanToo, CapoLine &capo)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    if (end > at) {
        const std::string_view digits = text.substr(at, end - at);
        const int value =
            digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0');
        // The run of digits is judged whole, so "123" fails instead of being read as 12 with a 3
        // left over. "12" fails by its value, and "07" passes as 7 with a size of 2.
        if (digits.size() > 2 || value > 11)
            return None;
        capo = {value, at, end - at, CapoLine::Form::Digits, 0};
        return end;
    }
    if (!romanToo)
        return None;
    while (end < text.size() && std::string_view("IVXivx").find(text[end]) != None)
        ++end;
    // The run is compared whole, so "IIII" and the mixed "Iv" match no entry.
    const std::string_view numeral = text.substr(at, end - at);
    for (int value = 1; value <= 11; ++value) {
        if (numeral == UpperRoman[static_cast<std::size_t>(value)]) {
            capo = {value, at, end - at, CapoLine::Form::UpperRoman, 0};
            return end;
        }
        if (numeral == LowerRoman[static_cast<std::size_t>(value)]) {
            capo = {value, at, end - at, CapoLine::Form::LowerRoman, 0};
            return end;
        }
    }
    return None;
}

// Whether text[at, end) is a phrase: "capo" in any letter case, an optional ":", blanks, a fret,
// an optional ordinal ending, and optionally blanks and "fret".
bool readPhrase(std::string_view text, std::size_t at, std::size_t end, CapoLine &capo)
{
    // Cutting only the tail keeps the offsets counted from the start of the line, as writeCapoLine
    // needs them.
    text = text.substr(0, end);
    if (!wordAt(text, at, "capo"))
        return false;
    at += 4;
    if (at < text.size() && text[at] == ':')
        ++at;
    at = readFret(text, skipBlanks(text, at), true, capo);
    if (at == None)
        return false;
    for (const std::string_view ending : {"st", "nd", "rd", "th"}) {
        if (wordAt(text, at, ending)) {
            capo.endingSize = 2;
            at += 2;
            break;
        }
    }
    if (at == text.size())
        return true;
    const std::size_t word = skipBlanks(text, at);
    // In "Capo 4th fret" the ending stops at 8, the word starts at 9, and 9 + 4 is the size, 13.
    // At least one blank must part the two.
    return word > at && wordAt(text, word, "fret") && word + 4 == text.size();
}

// A directive "{NAME:" with its rest up to the closing "}" at end: the directive forms.
bool readDirective(std::string_view text, std::size_t at, std::size_t end, CapoLine &capo)
{
    const std::string_view inside = text.substr(at, end - at);
    if (inside.starts_with("capo:")) {
        // The "}" at end is still in text and stops both digits and blanks: in "{capo: 3}" the
        // fret at 7 ends at 8, which is end.
        const std::size_t fretEnd = readFret(text, skipBlanks(text, at + 5), false, capo);
        return fretEnd != None && skipBlanks(text, fretEnd) == end;
    }
    if (inside.starts_with("meta:")) {
        const std::size_t word = skipBlanks(text, at + 5);
        if (text.substr(word, 4) != "capo")
            return false;
        const std::size_t fret = skipBlanks(text, word + 4);
        if (fret == word + 4)
            return false;
        const std::size_t fretEnd = readFret(text, fret, false, capo);
        return fretEnd != None && skipBlanks(text, fretEnd) == end;
    }
    // Each name carries its colon, so none is a prefix of another and their order does not matter.
    for (const std::string_view name :
         {"c:", "comment:", "ci:", "comment_italic:", "cb:", "comment_box:"}) {
        if (inside.starts_with(name)) {
            std::size_t last = end;
            while (last > at && isBlank(text[last - 1]))
                --last;
            return readPhrase(text, skipBlanks(text, at + name.size()), last, capo);
        }
    }
    return false;
}

} // namespace

// capo may be filled even when the result is false, as for "capo 3 times", so it has a meaning
// only after true.
bool readCapoLine(std::string_view content, CapoLine &capo)
{
    std::size_t start = skipBlanks(content, 0);
    // Every form starts with "{" or with "capo" in any letter case.
    if (start == content.size() || (content[start] != '{' && lower(content[start]) != 'c'))
        return false;
    std::size_t end = content.size();
    while (end > start && isBlank(content[end - 1]))
        --end;
    if (end - start >= 2 && content[start] == '{' && content[end - 1] == '}')
        return readDirective(content, start + 1, end - 1, capo);
    return readPhrase(content, start, end, capo);
}

// With "Capo 4th fret" and 3, the text before 5 is kept, "3" and "rd" follow, then the text from
// 8: "Capo 3rd fret".
void writeCapoLine(std::string_view content, const CapoLine &capo, int fret, Output &out)
{
    out.append(content.substr(0, capo.fretStart));
    switch (capo.form) {
    case CapoLine::Form::Digits:
        out.append(std::to_string(fret));
        break;
    case CapoLine::Form::UpperRoman:
        out.append(UpperRoman[static_cast<std::size_t>(fret)]);
        break;
    case CapoLine::Form::LowerRoman:
        out.append(LowerRoman[static_cast<std::size_t>(fret)]);
        break;
    }
    const std::size_t endingStart = capo.fretStart + capo.fretSize;
    if (capo.endingSize != 0) {
        const std::string_view ending = fret == 1 ? "st"
            : fret == 2                           ? "nd"
            : fret == 3                           ? "rd"
                                                  : "th";
        for (std::size_t i = 0; i < 2; ++i) {
            // Case is carried over letter by letter, so "4TH" becomes "3RD".
            const bool upper = content[endingStart + i] >= 'A' && content[endingStart + i] <= 'Z';
            out.put(upper ? static_cast<char>(ending[i] - 'a' + 'A') : ending[i]);
        }
    }
    out.append(content.substr(endingStart + capo.endingSize));
}

void CapoMention::startLine()
{
    m_wordSize = 0;
    m_afterDa = false;
    m_found = false;
}

// The end of a part does not end a word: "ca" followed by "po" is still "capo".
void CapoMention::add(std::string_view part)
{
    for (const char c : part) {
        if (!isLetter(c)) {
            endWord();
            continue;
        }
        // Letters past the buffer are counted but not stored, so a long word keeps its true length
        // and cannot pass for "capo".
        if (m_wordSize < sizeof m_word)
            m_word[m_wordSize] = lower(c);
        ++m_wordSize;
    }
}

bool CapoMention::inLine(std::string_view content)
{
    // Most lines hold no "p" at all.
    if (content.find('p') == std::string_view::npos && content.find('P') == std::string_view::npos)
        return false;
    // This drops whatever a line being added in parts has gathered so far.
    startLine();
    add(content);
    return found();
}

bool CapoMention::found()
{
    // The last word has no separator after it, so it is closed before the answer is read.
    endWord();
    return m_found;
}

void CapoMention::endWord()
{
    // A run of separators leaves m_afterDa alone, so the "capo" in "da - capo" is still passed
    // over.
    if (m_wordSize == 0)
        return;
    const std::string_view word(m_word, m_wordSize <= 4 ? m_wordSize : 0);
    m_found = m_found || (word == "capo" && !m_afterDa);
    m_afterDa = m_wordSize == 2 && word == "da";
    m_wordSize = 0;
}

} // namespace lirenza::sheet
