/*
 * Reads a line that sets a capo, rewrites its fret, and plans the capo in force over a whole file.
 * A Reader walks the line between its outer blanks and records in a CapoLine the fret and the
 * offsets where it stands; capoLineFor later uses those offsets on the same text, so everything
 * else in the line is kept. capoPlan reads each line outside blocks this way, settles the header's
 * capo first, then carries the value down the file and may add a line to insert.
 */
#include "caporeference.h"

#include <string_view>

namespace lirenza::reference {
namespace {

// The numeral at index i stands for fret i + 1; romanFret and romanFor both count on this order.
const std::vector<std::string> Romans {"I",   "II",   "III", "IV", "V", "VI",
                                       "VII", "VIII", "IX",  "X",  "XI"};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowerCase(std::string text)
{
    for (char &c : text)
        c = lower(c);
    return text;
}

// Reads a line from its first byte to end, one piece after another.
class Reader
{
public:
    // Keeps a reference, so content must outlive the reader. With from <= end <= content.size(),
    // no method moves past end, so m_end - m_at cannot wrap.
    Reader(const std::string &content, std::size_t from, std::size_t end)
        : m_content(content)
        , m_at(from)
        , m_end(end)
    { }

    std::size_t at() const { return m_at; }
    bool atEnd() const { return m_at == m_end; }

    std::size_t blanks()
    {
        const std::size_t from = m_at;
        while (m_at < m_end && (m_content[m_at] == ' ' || m_content[m_at] == '\t'))
            ++m_at;
        return m_at - from;
    }

    // Takes the whole word or nothing: after a mismatch the position is unchanged, and the caller
    // can try another word there.
    bool take(std::string_view word, bool anyCase = false)
    {
        if (m_end - m_at < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = m_content[m_at + i];
            if (anyCase ? lower(c) != lower(word[i]) : c != word[i])
                return false;
        }
        m_at += word.size();
        return true;
    }

    // One or two digits with a value from 0 to 11.
    bool digitFret(CapoLine &capo)
    {
        // Counts the whole run of digits, so that "12" is refused rather than read as 1 with a 2
        // left over. The length check also keeps long runs from std::stoi.
        std::size_t length = 0;
        while (m_at + length < m_end && m_content[m_at + length] >= '0'
               && m_content[m_at + length] <= '9')
            ++length;
        if (length < 1 || length > 2)
            return false;
        const int value = std::stoi(m_content.substr(m_at, length));
        if (value > 11)
            return false;
        capo.fret = value;
        capo.fretAt = m_at;
        capo.fretLength = length;
        capo.roman = false;
        m_at += length;
        return true;
    }

    // A Roman numeral from I to XI, all in upper or all in lower case.
    bool romanFret(CapoLine &capo)
    {
        // The whole run must be one numeral: "VIII" is not taken as "V", while "XII" and the mixed
        // "Iv" match nothing. An empty run matches nothing either.
        std::size_t length = 0;
        while (m_at + length < m_end
               && std::string_view("IVXivx").find(m_content[m_at + length])
                   != std::string_view::npos)
            ++length;
        const std::string written = m_content.substr(m_at, length);
        for (std::size_t i = 0; i < Romans.size(); ++i) {
            if (written == Romans[i] || written == lowerCase(Romans[i])) {
                capo.fret = static_cast<int>(i) + 1;
                capo.fretAt = m_at;
                capo.fretLength = length;
                capo.roman = true;
                m_at += length;
                return true;
            }
        }
        return false;
    }

    // "capo", an optional ":", blanks, a fret, an optional ordinal ending, optionally blanks
    // and "fret".
    bool phrase(CapoLine &capo)
    {
        if (!take("capo", true))
            return false;
        take(":");
        blanks();
        if (!digitFret(capo) && !romanFret(capo))
            return false;
        // Any ending is accepted after any fret, as in "2th"; only its place is kept, since
        // ordinalFor picks the ending anew for the fret written.
        for (const std::string_view ending : {"st", "nd", "rd", "th"}) {
            const std::size_t from = m_at;
            if (take(ending, true)) {
                capo.ordinalAt = from;
                break;
            }
        }
        // Blanks without "fret" after them are given back, so the phrase ends right after the fret
        // or its ordinal.
        const std::size_t beforeFret = m_at;
        if (blanks() == 0 || !take("fret", true))
            m_at = beforeFret;
        return true;
    }

    // Blanks and a "}" that ends the line.
    bool closes()
    {
        blanks();
        return take("}") && atEnd();
    }

private:
    const std::string &m_content;
    std::size_t m_at;
    std::size_t m_end;
};

// fret must be from 1 to 11: there is no numeral for 0.
std::string romanFor(int fret, bool lowerCase_)
{
    const std::string roman = Romans[static_cast<std::size_t>(fret - 1)];
    return lowerCase_ ? lowerCase(roman) : roman;
}

// Copies the case letter by letter: fret 3 over "ND" gives "RD". written must hold two characters,
// as every ending does.
std::string ordinalFor(int fret, const std::string &written)
{
    std::string ending = fret == 1 ? "st" : fret == 2 ? "nd" : fret == 3 ? "rd" : "th";
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (written[i] >= 'A' && written[i] <= 'Z')
            ending[i] = upper(ending[i]);
    }
    return ending;
}

bool startsWithBrace(const std::string &content)
{
    const std::size_t first = content.find_first_not_of(" \t");
    return first != std::string::npos && content[first] == '{';
}

} // namespace

// Tries each form from the line's start with a new Reader. Once a form's opening matches, its
// result is final, so a half-filled capo never reaches the next form.
std::optional<CapoLine> readCapoLine(const std::string &content)
{
    if (content.size() > MaxChordLine)
        return std::nullopt;
    const std::size_t first = content.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t end = content.find_last_not_of(" \t") + 1;

    CapoLine capo;
    {
        Reader read(content, first, end);
        if (read.take("{capo:")) {
            read.blanks();
            if (read.digitFret(capo) && read.closes())
                return capo;
            return std::nullopt;
        }
    }
    {
        Reader read(content, first, end);
        if (read.take("{meta:")) {
            read.blanks();
            if (read.take("capo") && read.blanks() > 0 && read.digitFret(capo) && read.closes())
                return capo;
            return std::nullopt;
        }
    }
    // The ":" settles which name it is: for "{comment:", "c" is taken first, but "o" follows, and
    // the next name is tried.
    for (const std::string_view name :
         {"c", "comment", "ci", "comment_italic", "cb", "comment_box"}) {
        Reader read(content, first, end);
        if (read.take("{") && read.take(name) && read.take(":")) {
            read.blanks();
            if (read.phrase(capo) && read.closes())
                return capo;
            return std::nullopt;
        }
    }
    Reader read(content, first, end);
    if (read.phrase(capo) && read.atEnd())
        return capo;
    return std::nullopt;
}

std::string capoLineFor(const std::string &content, const CapoLine &capo, int fret)
{
    std::string line = content;
    // The ordinal goes first because it stands after the fret: a fret text of another length, "9"
    // to "10", would shift ordinalAt. "Capo 2nd fret" for 3 becomes "Capo 2rd fret", then "Capo
    // 3rd fret".
    if (capo.ordinalAt)
        line.replace(*capo.ordinalAt, 2, ordinalFor(fret, content.substr(*capo.ordinalAt, 2)));
    // The first letter tells the case of all, as romanFret refuses mixed numerals.
    const std::string written = content.substr(capo.fretAt, capo.fretLength);
    const std::string fretText =
        capo.roman ? romanFor(fret, written[0] >= 'a' && written[0] <= 'z') : std::to_string(fret);
    line.replace(capo.fretAt, capo.fretLength, fretText);
    return line;
}

// Words are runs of ASCII letters, so "Capo2" counts and "capos" does not. "da capo" is the
// musical direction to repeat from the start, and is passed over.
bool mentionsCapo(const std::string &content)
{
    std::string previous;
    for (std::size_t at = 0; at < content.size();) {
        if (!isLetter(content[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < content.size() && isLetter(content[end]))
            ++end;
        const std::string word = lowerCase(content.substr(at, end - at));
        if (word == "capo" && previous != "da")
            return true;
        previous = word;
        at = end;
    }
    return false;
}

// found must hold an entry for each line, in the same order.
CapoPlan capoPlan(const std::vector<Line> &lines, const std::vector<LineFound> &found,
                  const SheetOptions &options)
{
    CapoPlan plan;
    std::vector<std::optional<CapoLine>> capoLines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        capoLines.push_back(found[i].inBlock ? std::nullopt : readCapoLine(lines[i].content));

    // The header: the lines before the first that moves a chord other than a key line's, and
    // only the whole lines within the file's first HeaderLimit bytes.
    std::size_t header = 0;
    std::size_t bytes = 0;
    while (header < lines.size() && !(found[header].movesChord && !found[header].keyLine)) {
        bytes += lines[header].content.size() + lines[header].end.size();
        if (bytes > HeaderLimit)
            break;
        ++header;
    }

    // The header's last capo line wins and holds from the file's first line, even above itself:
    // frets 2 and then 4 in the header give 4 throughout it. Past the header, a capo line counts
    // from its own line on.
    std::optional<int> headerCapo;
    for (std::size_t i = 0; i < header; ++i) {
        if (capoLines[i])
            headerCapo = capoLines[i]->fret;
    }
    int capo = headerCapo.value_or(0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= header && capoLines[i])
            capo = capoLines[i]->fret;
        plan.capo.push_back(capo);
    }

    // A header capo line of fret 0 also prevents the insertion, as headerCapo then holds a value.
    if (!options.Capo || options.CapoFret == 0 || headerCapo)
        return plan;
    // Here a key line whose chord moves counts too, though it does not end the header. The brace
    // form is used if any line up to this one starts with "{".
    bool brace = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        brace = brace || startsWithBrace(lines[i].content);
        if (!found[i].movesChord)
            continue;
        const std::string fret = std::to_string(options.CapoFret);
        plan.insertBefore = i;
        plan.inserted = brace || found[i].bracketChord ? "{capo: " + fret + "}" : "Capo " + fret;
        // A last line without an ending lends none, so "\n" keeps the inserted line apart from it.
        plan.inserted += lines[i].end.empty() ? "\n" : lines[i].end;
        break;
    }
    return plan;
}

} // namespace lirenza::reference
