// Random chord sheets made of what the sheet rules look at, for tests that compare two ways
// of transposing them.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lirenza::test {

// Sheets made of what the rules look at: chords and near-chords, annotations, headings, words,
// brackets and key directives, between spaces, tabs, CRs and line ends. Now and then a line is
// stretched to about 4096 bytes or a bracket to about 64.
class SheetMaker
{
public:
    explicit SheetMaker(unsigned seed)
        : m_random(seed)
    { }

    std::string sheet(std::size_t lines)
    {
        std::string text;
        for (std::size_t i = 0; i < lines; ++i) {
            line(text);
            text += pickOf({"\n", "\n", "\r\n", "\r\n", "\r\r\n", ""});
        }
        return text;
    }

private:
    void line(std::string &text)
    {
        const std::size_t start = text.size();
        if (chance(12)) {
            text += pickOf({"{key: G}", "{k:Am}", "  {key:  Dbm }  ", "\t{key:\tH\t}", "{key: Dim}",
                            "{Key: G}", "{key:}", "{ key: G}", "{k: C/E }x", "{meta: key G}",
                            "{meta:key  B\u266Dm }", "{meta: keyG}", "{key: /D}"});
            return;
        }
        if (chance(14)) {
            text += pickOf({"{sot}", "{start_of_tab: label=\"Tab 1\"}", " {start_of_tab }\r",
                            "{start_of_abc}", "{start_of_ly}", "{eot}", "{end_of_tab}",
                            "\t{end_of_abc} ", "{end_of_ly}", "{sot}x", "{start_of_tabs}",
                            "\r{sot}", " \r{eot}\r", "{start_of_ly: x}}", "{sot:}", "{sot}}"});
            return;
        }
        if (chance(10))
            text += '.';
        const std::size_t tokens = pick(0, 8);
        for (std::size_t i = 0; i < tokens; ++i) {
            if (i > 0 || chance(5))
                text += pickOf({" ", "  ", "   ", "      ", "\t", " \t", "\r"});
            token(text);
        }
        if (chance(6))
            text += pickOf({" ", "\t", "  \r"});
        if (chance(25)) {
            const std::size_t target = 4093 + pick(0, 6);
            const std::size_t length = text.size() - start;
            if (length < target)
                text.insert(start + length / 2, target - length, ' ');
        }
    }

    void token(std::string &text)
    {
        if (chance(10)) {
            text += '[';
            const std::size_t digits = 60 + pick(0, 6);
            text += pickOf({"C", "Am", "x"});
            text.append(digits, '7');
            text += ']';
            return;
        }
        if (chance(8)) {
            text += pickOf({"[", "[[", "", ""});
            text += pickOf(Chords);
            text += pickOf({"]", "]]", "", "]x"});
            return;
        }
        text += chance(3) ? pickOf(Others) : pickOf(Chords);
    }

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

    std::string_view pickOf(const std::vector<std::string_view> &choices)
    {
        return choices[pick(0, choices.size() - 1)];
    }

    std::size_t pick(std::size_t low, std::size_t high)
    {
        return low + static_cast<std::size_t>(m_random() % (high - low + 1));
    }

    bool chance(std::size_t oneIn) { return pick(1, oneIn) == 1; }

    std::mt19937 m_random;
};

} // namespace lirenza::test
