/*
 * Reads chord names in English, German, Latin, Nashville or Roman notation into notes with a pitch
 * from 1 to 12, and writes them out again in a notation of choice. Reading gathers the notes that
 * can start at an offset, and readChord takes the first one whose remainder cuts into suffix
 * pieces, or into a suffix, a slash and a bass. Writing looks the pitch up in a table of names,
 * then settles letter case, accidental signs and minor marks. Nothing but constant tables outlives
 * a call, so a caller transposes by changing the positions between readChord and writeChord.
 */
#include "notationreference.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace lirenza::reference {
namespace {

const std::string Sharp = "\u266F";
const std::string Flat = "\u266D";

bool startsWithAt(std::string_view text, std::size_t at, std::string_view word)
{
    // The bound comes first because substr throws when at lies past the end. At the very end the
    // rest is an empty view, which matches no non-empty word.
    return at <= text.size() && text.substr(at).starts_with(word);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view text, std::size_t at)
{
    // Stays 0 at or past the end of the text, so loops that count up to it do not run there.
    std::size_t length = 0;
    while (at + length < text.size() && isDigit(text[at + length]))
        ++length;
    return length;
}

std::string lowerCase(std::string text)
{
    // Changes ASCII letters alone, so the bytes of accented letters and accidental signs pass
    // through unchanged.
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string upperCase(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

int wrapped(int position)
{
    // The remainder of a negative number is negative in C++, so 12 is added before the second
    // remainder. 13 becomes 1, 0 becomes 12 and -1 becomes 11.
    return ((position - 1) % 12 + 12) % 12 + 1;
}

// The semitones an accidental moves a note by.
int shiftOf(const std::string &accidental)
{
    if (accidental == "#" || accidental == Sharp || accidental == "is")
        return 1;
    // "es" and "s" are the German flat endings, as in "Des" and "As".
    if (accidental == "b" || accidental == Flat || accidental == "es" || accidental == "s")
        return -1;
    return 0;
}

bool hasSign(const std::optional<Note> &note)
{
    // The typed "#" and "b" do not count here: writeChord uses the answer to decide whether its
    // accidentals come out as signs.
    return note && (note->accidental == Sharp || note->accidental == Flat);
}

// The accidental written right after a note name, if any.
std::string signAt(std::string_view text, std::size_t at)
{
    for (const std::string &sign : {std::string("#"), std::string("b"), Sharp, Flat}) {
        if (startsWithAt(text, at, sign))
            return sign;
    }
    return "";
}

Note noteOf(std::string_view text, std::size_t at, std::size_t nameLength, int position,
            const std::string &accidental)
{
    Note note;
    note.accidental = accidental;
    // The wrap matters at the ends of the octave: "Cb" is 1 - 1 = 0, which becomes 12.
    note.position = wrapped(position + shiftOf(accidental));
    // The size of this piece tells callers where the rest of the chord begins, so it must cover
    // the name and its accidental byte for byte.
    note.written = text.substr(at, nameLength + accidental.size());
    return note;
}

// A name, then an accidental when one follows, else the name alone.
void addWithSign(std::vector<Note> &notes, std::string_view text, std::size_t at,
                 std::size_t nameLength, int position)
{
    // Both readings are kept, the one with the accidental first. "Ab5" therefore reads as the root
    // "Ab" with suffix "5", and not as "A" with "b5".
    const std::string sign = signAt(text, at + nameLength);
    if (!sign.empty())
        notes.push_back(noteOf(text, at, nameLength, position, sign));
    notes.push_back(noteOf(text, at, nameLength, position, ""));
}

int letterPosition(char letter)
{
    switch (letter) {
    case 'C':
        return 1;
    case 'D':
        return 3;
    case 'E':
        return 5;
    case 'F':
        return 6;
    case 'G':
        return 8;
    case 'A':
        return 10;
    case 'B':
    case 'H':
        return 12;
    default:
        // Zero is outside the positions 1 to 12 and tells callers that the letter names no note.
        return 0;
    }
}

std::vector<Note> englishNotesAt(std::string_view text, std::size_t at)
{
    std::vector<Note> notes;
    if (at < text.size() && letterPosition(text[at]) != 0)
        addWithSign(notes, text, at, 1, letterPosition(text[at]));
    return notes;
}

std::vector<Note> germanNotesAt(std::string_view text, std::size_t at)
{
    std::vector<Note> notes;
    if (at >= text.size())
        return notes;
    const char letter = text[at];
    // Either letter case names the note. The case is remembered, because a lower-case German root
    // may stand for a minor chord.
    const bool lower = letter >= 'a' && letter <= 'z';
    const char upper = lower ? static_cast<char>(letter - 'a' + 'A') : letter;
    if (upper == 'B') {
        // B is the note above A, and takes no accidental.
        if (signAt(text, at + 1).empty())
            notes.push_back(noteOf(text, at, 1, 11, ""));
    } else if (letterPosition(upper) != 0) {
        // E and A drop the "e" of the flat ending: "Es" and "As", but "Des". The endings come
        // before the bare letter, which stays as a fallback: in "Esus4" the root "Es" leaves
        // "us4", which is no suffix, so the chord reads as "E" with "sus4".
        const std::string down = upper == 'E' || upper == 'A' ? "s" : "es";
        for (const std::string &ending : {std::string("is"), down}) {
            if (startsWithAt(text, at + 1, ending))
                notes.push_back(noteOf(text, at, 1, letterPosition(upper), ending));
        }
        addWithSign(notes, text, at, 1, letterPosition(upper));
    }
    for (Note &note : notes)
        note.lowerCase = lower;
    return notes;
}

std::vector<Note> latinNotesAt(std::string_view text, std::size_t at)
{
    static const std::vector<std::pair<std::string, int>> Names {
        {"Do", 1}, {"Re", 3},  {"R\u00E9", 3}, {"Mi", 5},
        {"Fa", 6}, {"Sol", 8}, {"La", 10},     {"Si", 12}};
    std::vector<Note> notes;
    for (const auto &[name, position] : Names) {
        std::string capitals = upperCase(name);
        // upperCase leaves the accented letter alone, so the capital form of this name has to be
        // given by hand.
        if (name == "R\u00E9")
            capitals = "R\u00C9";
        for (const bool allCaps : {false, true}) {
            const std::string &form = allCaps ? capitals : name;
            if (!startsWithAt(text, at, form))
                continue;
            const std::size_t before = notes.size();
            addWithSign(notes, text, at, form.size(), position);
            // Marks just the notes that this pass added; those found earlier keep their own flag.
            for (std::size_t i = before; i < notes.size(); ++i)
                notes[i].allCaps = allCaps;
        }
    }
    return notes;
}

const std::vector<std::string> &numerals()
{
    static const std::vector<std::string> Numerals {"I", "II", "III", "IV", "V", "VI", "VII"};
    return Numerals;
}

int degreeSemitones(int degree)
{
    // Steps of the major scale above the tonic. The degree must be 1 to 7, since anything else
    // would index outside the table.
    static const int Semitones[] = {0, 2, 4, 5, 7, 9, 11};
    return Semitones[degree - 1];
}

// Numbers and numerals: an optional accidental before the degree.
std::vector<Note> numberNotesAt(std::string_view text, std::size_t at, Notation notation, int tonic)
{
    std::vector<Note> notes;
    const std::string accidental = signAt(text, at);
    // The accidental stands before the degree here, so the degree is looked for after it. With
    // tonic 8, "b3" is 8 + 4 - 1 = 11.
    const std::size_t from = at + accidental.size();
    std::vector<std::pair<std::string, int>> degrees;
    if (notation == Notation::Nashville) {
        for (int degree = 1; degree <= 7; ++degree)
            degrees.emplace_back(std::to_string(degree), degree);
    } else {
        for (int degree = 1; degree <= 7; ++degree) {
            const std::string &numeral = numerals()[static_cast<std::size_t>(degree - 1)];
            degrees.emplace_back(numeral, degree);
            // A numeral counts in all capitals or all lower case. A mixed "Iv" gives just "I" with
            // a "v" left over, which no suffix takes.
            degrees.emplace_back(lowerCase(numeral), degree);
        }
    }
    for (const auto &[name, degree] : degrees) {
        if (!startsWithAt(text, from, name))
            continue;
        Note note;
        note.accidental = accidental;
        note.degree = degree;
        note.position = wrapped(tonic + degreeSemitones(degree) + shiftOf(accidental));
        note.written = text.substr(at, accidental.size() + name.size());
        // Digits come before 'a' in ASCII, so a Nashville number is never marked as lower case.
        note.lowerCase = name[0] >= 'a';
        notes.push_back(note);
    }
    // "VII" also matches as "V" and "VI". Trying the longest first keeps a shorter numeral from
    // claiming the chord.
    std::stable_sort(notes.begin(), notes.end(), [](const Note &a, const Note &b) {
        return a.written.size() > b.written.size();
    });
    return notes;
}

// Every note that can start at text[at], the longer first.
std::vector<Note> notesAt(std::string_view text, std::size_t at, Notation notation, int tonic)
{
    switch (notation) {
    case Notation::English:
        return englishNotesAt(text, at);
    case Notation::German:
        return germanNotesAt(text, at);
    case Notation::Latin:
        return latinNotesAt(text, at);
    case Notation::Nashville:
    case Notation::Roman:
        return numberNotesAt(text, at, notation, tonic);
    }
    return {};
}

// A note that takes up the whole of text from at.
std::optional<Note> wholeNoteAt(std::string_view text, std::size_t at, Notation notation, int tonic)
{
    // Used for a bass, which must run to the end of the text. In "Ab" the plain "A" is passed over
    // because "b" would be left. With no text at the offset there is no note.
    for (const Note &note : notesAt(text, at, notation, tonic)) {
        if (at + note.written.size() == text.size())
            return note;
    }
    return std::nullopt;
}

// The lengths of every suffix piece that starts at text[at].
std::vector<std::size_t> piecesAt(std::string_view text, std::size_t at, Notation notation)
{
    // Words that begin alike are all reported, because the longest is not always the right cut. In
    // "madd9" the piece "ma" leaves "dd9", which fails, while "m" leaves "add9", which works.
    static const std::vector<std::string> Words {
        "maj", "min",  "dim", "aug",    "sus",    "add",    "alt",   "ma", "mi",
        "Maj", "omit", "no",  "m",      "M",      "o",      "+",     "-",  "(",
        ")",   ",",    "^",   "\u00B0", "\u00F8", "\u0394", "\u25B3"};
    std::vector<std::size_t> pieces;
    for (const std::string &word : Words) {
        if (startsWithAt(text, at, word))
            pieces.push_back(word.size());
    }
    for (std::size_t digits = 1; digits <= digitRun(text, at); ++digits)
        pieces.push_back(digits);
    // A sign or slash is a piece only together with digits after it, as in "b5" or "/9". The slash
    // of "C/G" is therefore no suffix piece and remains for the bass.
    for (const std::string &sign : std::vector<std::string> {"#", "b", "/", Sharp, Flat}) {
        if (!startsWithAt(text, at, sign))
            continue;
        // In numbers a slash before a degree starts the bass.
        const std::size_t first = at + sign.size();
        // In Nashville "1/5" is thus degree 1 over the bass 5, while "16/9" is still degree 1 with
        // the suffix "6/9", since 9 is no degree.
        if (sign == "/" && notation == Notation::Nashville && first < text.size()
            && text[first] >= '1' && text[first] <= '7')
            continue;
        for (std::size_t digits = 1; digits <= digitRun(text, first); ++digits)
            pieces.push_back(sign.size() + digits);
    }
    return pieces;
}

bool canCut(std::string_view text, std::size_t at, Notation notation,
            std::map<std::size_t, bool> &known)
{
    // Reaching the end is success, which also makes the empty suffix of a plain chord valid.
    if (at == text.size())
        return true;
    // Overlapping pieces reach the same offset by many routes, so each offset is settled once. The
    // answers hold for one text in one notation, and the map must not be shared beyond that.
    if (const auto found = known.find(at); found != known.end())
        return found->second;
    bool can = false;
    for (const std::size_t piece : piecesAt(text, at, notation)) {
        if (canCut(text, at + piece, notation, known)) {
            can = true;
            break;
        }
    }
    known[at] = can;
    return can;
}

bool diminished(const std::string &suffix, bool halfToo)
{
    // The half-diminished sign counts only on request: minorByCase asks for it, and writeChord
    // does not when it picks the case of a numeral.
    return suffix.starts_with("dim") || suffix.starts_with("\u00B0") || suffix.starts_with("o")
        || (halfToo && suffix.starts_with("\u00F8"));
}

// The names of position 1 to 12 in one notation and spelling.
const std::array<std::string, 12> &namesOf(Notation notation, bool sharps)
{
    // Entry 0 of each table is position 1. The tables live as long as the program, so the returned
    // reference stays valid.
    static const std::array<std::string, 12> GermanSharps {"C",   "Cis", "D",   "Dis", "E",   "F",
                                                           "Fis", "G",   "Gis", "A",   "Ais", "H"};
    static const std::array<std::string, 12> GermanFlats {"C",   "Des", "D",  "Es", "E", "F",
                                                          "Ges", "G",   "As", "A",  "B", "H"};
    static const std::array<std::string, 12> LatinSharps {"Do",  "Do#", "Re",   "Re#", "Mi",  "Fa",
                                                          "Fa#", "Sol", "Sol#", "La",  "La#", "Si"};
    static const std::array<std::string, 12> LatinFlats {"Do",   "Reb", "Re",  "Mib", "Mi",  "Fa",
                                                         "Solb", "Sol", "Lab", "La",  "Sib", "Si"};
    // Numbers and numerals have one spelling each, so the choice of sharps has no effect on them.
    static const std::array<std::string, 12> Numbers {"1",  "b2", "2",  "b3", "3",  "4",
                                                      "#4", "5",  "b6", "6",  "b7", "7"};
    static const std::array<std::string, 12> Numerals {"I",   "bII", "II",  "bIII", "III",  "IV",
                                                       "#IV", "V",   "bVI", "VI",   "bVII", "VII"};
    // The English names are taken from the shared tables, once, on first use.
    static const std::array<std::string, 12> EnglishSharps = [] {
        std::array<std::string, 12> names;
        for (std::size_t i = 0; i < 12; ++i)
            names[i] = SharpNames[i];
        return names;
    }();
    static const std::array<std::string, 12> EnglishFlats = [] {
        std::array<std::string, 12> names;
        for (std::size_t i = 0; i < 12; ++i)
            names[i] = FlatNames[i];
        return names;
    }();
    switch (notation) {
    case Notation::German:
        return sharps ? GermanSharps : GermanFlats;
    case Notation::Latin:
        return sharps ? LatinSharps : LatinFlats;
    case Notation::Nashville:
        return Numbers;
    case Notation::Roman:
        return Numerals;
    case Notation::English:
        break;
    }
    return sharps ? EnglishSharps : EnglishFlats;
}

std::string inSigns(std::string name)
{
    if (name.ends_with('#'))
        return name.substr(0, name.size() - 1) + Sharp;
    // The size test keeps a lone letter from losing its whole name. "Solb" becomes "Sol" with the
    // flat sign, and natural names come back unchanged.
    if (name.size() >= 2 && name.ends_with('b'))
        return name.substr(0, name.size() - 1) + Flat;
    return name;
}

// A note written in writing.to; caseMinor: it is the root of a chord minor by letter case alone.
std::string noteName(const Note &note, const Writing &writing, bool inKind, bool caseMinor)
{
    // The position must already lie within 1 to 12, as this index goes into the table unchecked.
    const std::size_t index = static_cast<std::size_t>(note.position - 1);
    if (isNumbers(writing.to)) {
        // A letter name becomes a degree by its distance from the tonic. Position 10 with tonic 3
        // gives 10 - 3 + 1 = 8, which is "5"; position 1 gives -1, wrapped to 11, which is "b7".
        if (!isNumbers(writing.from))
            return namesOf(
                writing.to,
                true)[static_cast<std::size_t>(wrapped(note.position - writing.tonic + 1) - 1)];
        // Between numbers the degree and its accidental carry over, the accidental as numbers
        // write it.
        const std::string degree = writing.to == Notation::Nashville
            ? std::to_string(note.degree)
            : numerals()[static_cast<std::size_t>(note.degree - 1)];
        const int shift = shiftOf(note.accidental);
        return (shift > 0 ? "#" : shift < 0 ? "b" : "") + degree;
    }
    std::string name = namesOf(writing.to, writing.sharps)[index];
    switch (writing.to) {
    case Notation::English:
        // Matches the bare name alone, so "Bb" keeps its letter when H is asked for.
        if (name == "B" && !writing.useB)
            name = "H";
        return inKind ? inSigns(name) : name;
    case Notation::German:
        // From German the case is carried over as written. From another notation, lower case is
        // used when case alone made the chord minor there.
        if (writing.from == Notation::German ? note.lowerCase : caseMinor)
            name = lowerCase(name);
        return name;
    case Notation::Latin:
        if (writing.from == Notation::Latin && note.allCaps) {
            const bool flat = name.ends_with('b');
            name = upperCase(name);
            // The flat mark must go back to lower case after the capitals: "Solb" turns into
            // "SOLB" and then "SOLb", which inSigns can still recognise.
            if (flat)
                name.back() = 'b';
        }
        return inKind ? inSigns(name) : name;
    case Notation::Nashville:
    case Notation::Roman:
        break;
    }
    return name;
}

} // namespace

Notation keyNotation(Notation notation)
{
    // Numbers cannot name a key by themselves, since they count from one, so their files use
    // English key names.
    return isNumbers(notation) ? Notation::English : notation;
}

bool isNumbers(Notation notation)
{
    return notation == Notation::Nashville || notation == Notation::Roman;
}

bool isSuffix(std::string_view text, Notation notation)
{
    std::map<std::size_t, bool> known;
    return canCut(text, 0, notation, known);
}

bool isTimeSignature(std::string_view text)
{
    for (const std::string_view signature :
         {"2/4", "3/4", "4/4", "5/4", "6/8", "7/8", "9/8", "12/8"}) {
        if (text == signature)
            return true;
    }
    return false;
}

std::optional<Chord> readChord(std::string_view text, Notation notation, int tonic)
{
    // Must come before the chord rules, because "4/4" would otherwise read as degree 4 over the
    // bass 4.
    if (notation == Notation::Nashville && isTimeSignature(text))
        return std::nullopt;
    if (text.starts_with('/')) {
        if (auto bass = wholeNoteAt(text, 1, notation, tonic))
            return Chord {std::nullopt, "", bass};
        return std::nullopt;
    }
    // The longer root first, and the shorter where the rest does not read.
    for (const Note &root : notesAt(text, 0, notation, tonic)) {
        const std::string_view rest = text.substr(root.written.size());
        // The whole remainder is tried as a suffix before any slash is taken as a bass, so "C6/9"
        // has the suffix "6/9" and no bass, while "C/G" goes on to the loop below.
        if (isSuffix(rest, notation))
            return Chord {root, std::string(rest), std::nullopt};
        for (std::size_t slash = 0; slash < rest.size(); ++slash) {
            if (rest[slash] != '/' || !isSuffix(rest.substr(0, slash), notation))
                continue;
            if (auto bass = wholeNoteAt(rest, slash + 1, notation, tonic))
                return Chord {root, std::string(rest.substr(0, slash)), bass};
        }
    }
    return std::nullopt;
}

std::size_t minorMark(const std::string &suffix, Notation notation)
{
    if (suffix.starts_with('-'))
        return 1;
    // The rest after the mark must still be a suffix. "m7" has a mark of length 1, but in "maj7"
    // the "m" would leave "aj7", so there is none.
    for (const std::string mark : {"min", "mi", "m"}) {
        if (suffix.starts_with(mark)
            && isSuffix(std::string_view(suffix).substr(mark.size()), notation))
            return mark.size();
    }
    return 0;
}

bool minorByCase(const Chord &chord, Notation notation)
{
    if (!chord.root || !chord.root->lowerCase || minorMark(chord.suffix, notation) != 0)
        return false;
    // "vii" with a diminished or half-diminished sign is lower case for that reason and not
    // because it is minor. Without this test writeChord would add an "m" to it in a letter
    // notation.
    return notation != Notation::Roman || !diminished(chord.suffix, true);
}

bool isMinor(const Chord &chord, Notation notation)
{
    return chord.root && (minorMark(chord.suffix, notation) != 0 || minorByCase(chord, notation));
}

std::string writeChord(const Chord &chord, const Writing &writing)
{
    // Numbers written in the numbers they were read in count from a key that moves with them.
    if (isNumbers(writing.from) && writing.from == writing.to)
        return (chord.root ? chord.root->written + chord.suffix : "")
            + (chord.bass ? "/" + chord.bass->written : "");
    // One sign in the root or the bass is enough to write the whole chord with signs, so the two
    // halves do not mix styles.
    const bool inKind = hasSign(chord.root) || hasSign(chord.bass);
    const bool caseMinor = minorByCase(chord, writing.from);
    std::string out;
    if (chord.root) {
        std::string root = noteName(*chord.root, writing, inKind, caseMinor);
        std::string suffix = chord.suffix;
        if (writing.to == Notation::Roman) {
            // Minor and diminished chords are told by a lower-case numeral.
            const std::size_t mark = minorMark(suffix, writing.from);
            if (isMinor(chord, writing.from) || diminished(suffix, false))
                root = lowerCase(root);
            // The lower-case numeral already says minor, so the mark goes: with tonic 1, "Am7"
            // becomes "vi7". The mark is measured in the notation the suffix was read in.
            suffix.erase(0, mark);
        } else if (caseMinor && writing.to != Notation::German) {
            // Where the target does not show minor by case, the mark has to be written out: "ii7"
            // with tonic 1 becomes "Dm7" in English. German gets "d7" through noteName instead.
            suffix = "m" + suffix;
        }
        out = root + suffix;
    }
    if (chord.bass)
        out += "/" + noteName(*chord.bass, writing, inKind, false);
    return out;
}

std::optional<SheetKey> readKey(std::string_view text, Notation notation)
{
    const Notation keys = keyNotation(notation);
    const std::optional<Chord> chord = readChord(text, keys);
    // Only a bare root, or a root with exactly "m", is a key. A bass or another suffix, as in "C7"
    // or "Amin", is refused.
    if (!chord || !chord->root || chord->bass || (!chord->suffix.empty() && chord->suffix != "m"))
        return std::nullopt;
    SheetKey key;
    key.Position = chord->root->position;
    key.Minor = isMinor(*chord, keys);
    const int shift = shiftOf(chord->root->accidental);
    if (shift != 0) {
        key.Flats = shift < 0;
    } else {
        // A natural key is spelled by its major or its relative major.
        const int major = key.Minor ? wrapped(key.Position + 3) : key.Position;
        const std::string name =
            namesOf(Notation::English, false)[static_cast<std::size_t>(major - 1)];
        key.Flats = name == "F" || name == "Bb" || name == "Eb" || name == "Ab" || name == "Db";
    }
    return key;
}

} // namespace lirenza::reference
