// Random chord sheets made of what the sheet rules look at, for tests that compare two ways
// of transposing them.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lirenza::test {

// Sheets made of what the rules look at: chords and near-chords, annotations, headings, words,
// brackets and key directives, between spaces, tabs, CRs and line ends. Now and then a line is
// stretched to about 4096 bytes or a bracket to about 64.
class SheetMaker
{
public:
    // Governs three things: whether sheet() puts a capo header in front, whether line() and
    // token() mix in capo lines and words, and whether long lines, long brackets and "C#b9" are
    // held back.
    enum class Capo {
        None,     // no word "capo" anywhere
        Anywhere, // capo lines of every form, near-capo lines and mentions, in a first few
                  // lines and among the others
        InHeader, // capo lines only in the first few lines, before any chord that moves, and no
                  // other word "capo"; no line or bracket long enough to stop holding chords
                  // once its chords are longer, and no chord whose suffix starts with an
                  // accidental
    };

    // A sheet whose capo lines stand in its header.
    struct CapoSheet
    {
        std::string text;
        // The same bytes as text, less the header's capo lines and their line ends. With
        // Capo::Anywhere the lines after the header can hold capo lines too, and those stand in
        // both strings.
        std::string withoutCapoLines;
        // The fret of the last capo line in the header. It is 0 when the header has no capo line,
        // and also when the last one names fret 0, as "capo0" does.
        int capo = 0; // the header's
    };

    // notations: chords and key lines of German, Latin, Nashville numbers and Roman numerals
    // stand among the English ones.
    explicit SheetMaker(unsigned seed, Capo capo = Capo::None, bool notations = false)
        : m_random(seed)
        , m_capo(capo)
        , m_notations(notations)
    { }

    // "lines" counts the calls of line(), not the line ends in the result, since body() sometimes
    // adds none. With Capo::Anywhere up to four header lines come on top. The generator runs on
    // from call to call, so a second sheet from the same maker differs from the first.
    std::string sheet(std::size_t lines)
    {
        std::string text;
        // Zero lines give the header alone; the body follows below.
        if (m_capo == Capo::Anywhere)
            text = capoSheet(0).text;
        body(text, lines);
        return text;
    }

    // With Capo::InHeader or Capo::Anywhere: up to four lines of capo lines, key lines and
    // others, then the lines of a sheet.
    CapoSheet capoSheet(std::size_t lines)
    {
        CapoSheet sheet;
        const std::size_t headerLines = pick(0, 4);
        for (std::size_t i = 0; i < headerLines; ++i) {
            const std::string end(pickOf({"\n", "\r\n"}));
            if (chance(2)) {
                const auto &[line, fret] = CapoLines[pick(0, CapoLines.size() - 1)];
                sheet.text += std::string(line) + end;
                // A later capo line replaces an earlier one: "{capo: 2}" followed by "Capo 3"
                // leaves 3.
                sheet.capo = fret;
                continue;
            }
            // None of these has the word "capo", so with Capo::InHeader the header mentions a capo
            // only in lines whose fret is recorded. A new entry must keep to that.
            std::string line(pickOf({"{title: Song}", "{key: G}", "{k: Dm}", "Amazing grace", "",
                                     "{c: Intro}", "Tuning: E A D G B E"}));
            // Every near-capo line contains the word "capo", which Capo::InHeader rules out beyond
            // real capo lines.
            if (m_capo == Capo::Anywhere && chance(2))
                line = pickOf(NearCapoLines);
            sheet.text += line + end;
            sheet.withoutCapoLines += line + end;
        }
        // Made once and added to both strings. A second call of body() would draw different lines,
        // and the two sheets could no longer be compared.
        std::string rest;
        body(rest, lines);
        sheet.text += rest;
        sheet.withoutCapoLines += rest;
        return sheet;
    }

private:
    void body(std::string &text, std::size_t lines)
    {
        for (std::size_t i = 0; i < lines; ++i) {
            line(text);
            // Two of the six choices are "\n" and two "\r\n", so each comes up twice as often as
            // "\r\r\n" or no end at all. Without an end the line runs into the next one, or the
            // sheet stops without a final line end.
            text += pickOf({"\n", "\n", "\r\n", "\r\n", "\r\r\n", ""});
        }
    }

    // Appends one line without its end. The special kinds are tried in turn and return at once: a
    // capo line or near-capo line (one in 8, with Capo::Anywhere only), then a key line (one in 12
    // of the rest), then a section directive (one in 14 of what is left). Anything else becomes a
    // line of tokens.
    void line(std::string &text)
    {
        const std::size_t start = text.size();
        if (m_capo == Capo::Anywhere && chance(8)) {
            if (chance(2))
                text += CapoLines[pick(0, CapoLines.size() - 1)].first;
            else
                text += pickOf(NearCapoLines);
            return;
        }
        if (chance(12)) {
            // Without notations the && stops before chance(2), so no number is drawn. The same
            // seed therefore gives different sheets with and without the flag, not the same sheet
            // with some chords exchanged.
            if (m_notations && chance(2)) {
                text += pickOf(NotationKeys);
                return;
            }
            // Key lines in varied spacing beside forms that are slightly off: a capital K, an
            // empty value, text behind the brace, "keyG" without a gap, or "Dim", which is a word
            // as well as a chord's ending.
            text += pickOf({"{key: G}", "{k:Am}", "  {key:  Dbm }  ", "\t{key:\tH\t}", "{key: Dim}",
                            "{Key: G}", "{key:}", "{ key: G}", "{k: C/E }x", "{meta: key G}",
                            "{meta:key  B\u266Dm }", "{meta: keyG}", "{key: /D}"});
            return;
        }
        if (chance(14)) {
            // Starts and ends are drawn independently of each other, so a section may stay open to
            // the end of the sheet, be closed without a start or be opened twice. Some entries
            // differ from a directive by one character, like "{sot}x" and "{start_of_tabs}".
            text += pickOf({"{sot}", "{start_of_tab: label=\"Tab 1\"}", " {start_of_tab }\r",
                            "{start_of_abc}", "{start_of_ly}", "{eot}", "{end_of_tab}",
                            "\t{end_of_abc} ", "{end_of_ly}", "{sot}x", "{start_of_tabs}",
                            "\r{sot}", " \r{eot}\r", "{start_of_ly: x}}", "{sot:}", "{sot}}"});
            return;
        }
        if (chance(10))
            text += '.';
        // From 0 to 8 tokens, so empty lines occur as well.
        const std::size_t tokens = pick(0, 8);
        for (std::size_t i = 0; i < tokens; ++i) {
            // Each token after the first has a gap before it, and the first has one in a fifth of
            // the lines, which indents it. The tabs and the lone CR make gaps that are more than
            // plain spaces.
            if (i > 0 || chance(5))
                text += pickOf({" ", "  ", "   ", "      ", "\t", " \t", "\r"});
            token(text);
        }
        if (chance(6))
            text += pickOf({" ", "\t", "  \r"});
        // About one token line in 25 is stretched to between 4093 and 4099 bytes, which puts
        // lengths on both sides of 4096. Only the bytes from "start" on are counted, so a previous
        // line that got no end is left out of the sum.
        if (m_capo != Capo::InHeader && chance(25)) {
            const std::size_t target = 4093 + pick(0, 6);
            const std::size_t length = text.size() - start;
            // A line of 40 bytes with target 4096 gets 4056 spaces after its 20th byte. The middle
            // may lie within a chord or a multi-byte character, which is then split; what stood at
            // the end of the line stays there.
            if (length < target)
                text.insert(start + length / 2, target - length, ' ');
        }
    }

    // Appends one token, by the first draw that succeeds: a long bracket (one in 10), a chord with
    // brackets around it or missing (one in 8), a capo word (one in 30, with Capo::Anywhere only).
    // Of the rest a third comes from Others and two thirds from chord().
    void token(std::string &text)
    {
        if (chance(10)) {
            text += '[';
            // With 60 to 66 sevens the bracket holds 61 to 67 bytes after "C" or "x" and 62 to 68
            // after "Am", on either side of 64. With Capo::InHeader it is ten fewer, so 58 at
            // most.
            std::size_t digits = 60 + pick(0, 6);
            // Chords a byte longer once moved must stay within a bracket's bound.
            if (m_capo == Capo::InHeader)
                digits -= 10;
            text += pickOf({"C", "Am", "x"});
            text.append(digits, '7');
            text += ']';
            return;
        }
        // Opening and closing are drawn apart, so "[Am", "Am]" and "[[Am]" occur beside "[Am]".
        // Half of the openings are empty and a quarter of the closings, so one in eight of these
        // chords stands bare.
        if (chance(8)) {
            text += pickOf({"[", "[[", "", ""});
            text += chord();
            text += pickOf({"]", "]]", "", "]x"});
            return;
        }
        if (m_capo == Capo::Anywhere && chance(30)) {
            // Pieces rather than whole lines: neighbouring tokens can join to "Capo: III" or "da
            // capo", or leave a lone "capo" between chords.
            text += pickOf({"capo", "Capo:", "CAPO", "da", "3rd", "fret", "III"});
            return;
        }
        if (chance(3))
            text += pickOf(Others);
        else
            text += chord();
    }

    // Half of the chords come from NotationChords when notations are on. The views point at string
    // literals, so they stay valid after the call.
    std::string_view chord()
    {
        if (m_notations && chance(2))
            return pickOf(NotationChords);
        const std::string_view chosen = pickOf(Chords);
        // Moved to a natural root, "C#b9" would read as Cb9.
        if (m_capo == Capo::InHeader && chosen == "C#b9")
            return "C#9";
        return chosen;
    }

    // Capo lines of every form with their frets.
    inline static const std::vector<std::pair<std::string_view, int>> CapoLines {
        {"{capo: 2}", 2},
        {"{capo:7}", 7},
        {" {capo:\t11 } ", 11},
        {"{capo: 03}", 3},
        {"{meta: capo 3}", 3},
        {"{meta:capo\t10}", 10},
        {"Capo 3", 3},
        {"Capo: 2nd fret", 2},
        {"CAPO 4TH FRET", 4},
        {"capo iv", 4},
        {"\tCapo: XI\t", 11},
        {"capo0", 0},
        {"Capo 1St  fret", 1},
        {"{c: Capo: III}", 3},
        {"{c:Capo 4th fret}", 4},
        {"{comment: capo 1st}", 1},
        {"{ci: Capo VII }", 7},
        {"{comment_italic:capo:x}", 10},
        {"{cb: CAPO 0}", 0},
        {"{comment_box: Capo 9tH  Fret }", 9},
    };
    // Lines that are not capo lines: mentions of a capo, and "da capo".
    inline static const std::vector<std::string_view> NearCapoLines {
        "Dropped D tuning, capo 4th fret",
        "Capo on the 3rd",
        "Da capo al fine",
        "D.C. (da capo)",
        "{capo: III}",
        "{Capo: 2}",
        "{meta: capo2}",
        "Capo 12",
        "Capo 3.",
        "capos and capodasters",
        "Capo: G  C  D",
        "Am  F  capo  G",
        "[G]capo [C]la",
        "{c: Capo 3 fret}x",
        "Capo 3\r",
        "{sot: capo 2}",
    };

    // Plain and ornate chords among near-chords such as "Add", "Be" and "C//E". Some literals are
    // split, as in "\xB0" "7", because a hex escape takes in every hex digit that follows and
    // would swallow the 7. The last entry ends in the first two bytes of a three-byte UTF-8
    // character, so the sheets also contain broken text.
    inline static const std::vector<std::string_view> Chords {"Am",
                                                              "F",
                                                              "C",
                                                              "G",
                                                              "C#m7/G#",
                                                              "Dbm7b5",
                                                              "Cmaj7(b9,#11)",
                                                              "E-7",
                                                              "C6/9",
                                                              "Bb",
                                                              "H",
                                                              "Hm",
                                                              "B#",
                                                              "Hb",
                                                              "Cb5",
                                                              "Fb",
                                                              "E#",
                                                              "F\xC2\xB0"
                                                              "7",
                                                              "G\xC3\xB8",
                                                              "C\xCE\x94"
                                                              "7",
                                                              "Dsus4",
                                                              "Gadd9",
                                                              "Calt",
                                                              "Faug",
                                                              "Bdim",
                                                              "A7sus2",
                                                              "Cmmaj7",
                                                              "Cmin",
                                                              "Dm/C",
                                                              "G/B",
                                                              "(Am)",
                                                              "(C/E)",
                                                              "Dim",
                                                              "Add",
                                                              "Be",
                                                              "C/G/E",
                                                              "Am/",
                                                              "Cmi",
                                                              "Cb",
                                                              "C#b9",
                                                              "C/9",
                                                              "C//E",
                                                              "A-",
                                                              "C\u266Fm",
                                                              "B\u266D",
                                                              "E\u266D7/B\u266D",
                                                              "A/C\u266F",
                                                              "C7\u266D9",
                                                              "/D",
                                                              "/F#",
                                                              "/B\u266D",
                                                              "Bbma7",
                                                              "Cmi7",
                                                              "CMaj7",
                                                              "C^7",
                                                              "C\u25B3",
                                                              "C(no3)",
                                                              "C5(omit3)",
                                                              "Cmadd9",
                                                              "Cmadim",
                                                              "Cmino",
                                                              "(F)(F/C)(D/A)",
                                                              "(C7(b9)(#11))",
                                                              "(C)(/D)",
                                                              "(C)(b9)",
                                                              "(Cadd9)",
                                                              "C\xE2\x99"};
    // Used only with notations on: key lines with names such as the German "Es" and "fis", the
    // Latin "Sol" and "Lam", the number 1 and the Roman numeral "vi". The "B" belongs here because
    // it means B flat in German.
    inline static const std::vector<std::string_view> NotationKeys {
        "{key: Es}", "{key: fis}", "{key: B}",       "{key: Sol}", "{key: Lam}",
        "{key: 1}",  "{key: Hes}", "{key: R\u00C9}", "{k: as}",    "{key: vi}"};
    // Chords of each notation, near-chords and the words they may be taken for.
    inline static const std::vector<std::string_view> NotationChords {
        "Fis",    "fis7",    "h",       "B",         "Es7",       "Esus4",   "Essus4", "es",
        "as",     "Hes",     "Cis/Gis", "a",         "am",        "C/e",     "Bb",     "bb",
        "B#",     "Ges",     "Eis",     "His",       "Ces",       "Fes",     "/fis",   "(fis)",
        "Eses",   "Sol",     "Re/Fa#",  "Mim7",      "Do",        "R\u00E9", "RE",     "SOLb",
        "LAm",    "La",      "Si",      "Sib",       "Fa\u266F",  "DO#",     "Sol/Si", "MI7",
        "SOl",    "1",       "4/6",     "6m7",       "57",        "b7",      "16/9",   "1/b7",
        "#4",     "\u266D3", "2-",      "4sus2",     "3/4",       "4/4",     "6/8",    "12/8",
        "9/8",    "/5",      "8",       "17",        "1/10",      "7o",      "I",      "vi7",
        "IV",     "V7",      "viio",    "vii\u00B0", "ii\u00F87", "bVII",    "I/III",  "IV/vi",
        "iv",     "ivm",     "VIm",     "#IV",       "Vsus4",     "iomit3",  "Vi",     "VIII",
        "viidim", "(vi)",    "[I]",     "Am",        "F#m"};
    // What stands between chords: repeat marks, bar lines, headings, tab lines, plain words and
    // loose punctuation. Some entries are halves that can meet by chance, such as "{key:" and "G}"
    // or "(Am" and "F)". "x" is listed twice and so comes up twice as often as a single entry.
    inline static const std::vector<std::string_view> Others {"(x2)",
                                                              "x2",
                                                              "2X",
                                                              "x",
                                                              "N.C.",
                                                              "NC",
                                                              "N.C",
                                                              "(N.C.)",
                                                              "|",
                                                              "||:",
                                                              ":||",
                                                              "%",
                                                              "/",
                                                              "-",
                                                              "*",
                                                              "~",
                                                              "(",
                                                              ")",
                                                              "Intro:",
                                                              "Chorus:",
                                                              "Tuning:",
                                                              "tUNING:",
                                                              "Tuning:x:",
                                                              "Verse",
                                                              "the",
                                                              "All",
                                                              "bright",
                                                              "lights",
                                                              "{key:",
                                                              "G}",
                                                              "}",
                                                              "{",
                                                              "1.",
                                                              "\xC3\xA9t\xC3\xA9",
                                                              "Am:",
                                                              "a",
                                                              "N.C..",
                                                              "x",
                                                              "X",
                                                              "x12",
                                                              "x123",
                                                              "x02010",
                                                              "(Break)",
                                                              "(to",
                                                              "Chorus)",
                                                              "(Am",
                                                              "F)",
                                                              "--",
                                                              "B--5--",
                                                              "|---0---|",
                                                              "Hey",
                                                              "Gsus2$",
                                                              "\u00E9t\u00E9"};

    // The list must not be empty: size() - 1 would wrap around and pick() would then divide by
    // zero. A list written in braces at the call is gone after the statement, but the returned
    // view points at the literal and not into the list.
    std::string_view pickOf(const std::vector<std::string_view> &choices)
    {
        return choices[pick(0, choices.size() - 1)];
    }

    // Both bounds are included, so pick(0, 4) gives 0 to 4; low must not exceed high.
    std::size_t pick(std::size_t low, std::size_t high)
    {
        // Plain modulo instead of a distribution class, whose results may differ between standard
        // libraries, whereas the numbers of mt19937 are fixed by the standard. The slight
        // preference for low values does not matter for ranges this small.
        return low + static_cast<std::size_t>(m_random() % (high - low + 1));
    }

    // True once in oneIn draws on average, and every time for 1. Zero is not allowed: pick(1, 0)
    // would take the remainder of a division by 0 - 1 + 1 = 0.
    bool chance(std::size_t oneIn) { return pick(1, oneIn) == 1; }

    // The one source of chance for all methods. An added draw, or another entry in a table,
    // changes what a known seed produces from that point on, so a failing seed can be repeated
    // only with the same tables and the same calls.
    std::mt19937 m_random;
    Capo m_capo;
    bool m_notations;
};

} // namespace lirenza::test
