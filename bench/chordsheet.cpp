#include "chordsheet.h"

#include <array>
#include <random>
#include <string_view>

namespace lirenza::bench {
namespace {

constexpr std::array<std::string_view, 17> Roots {
    "C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B"};
constexpr std::array<std::string_view, 12> Qualities {"",   "",     "",     "m",    "m",   "7",
                                                      "m7", "maj7", "sus4", "m7b5", "7#9", "add9"};
constexpr std::array<std::string_view, 32> Words {
    "the",     "road",  "is",    "long",   "and",   "I",       "have",   "been",
    "walking", "down",  "your",  "side",   "every", "morning", "brings", "a",
    "new",     "light", "over",  "the",    "hills", "of",      "home",   "Ellen",
    "Hannah",  "sings", "about", "tender", "river", "we",      "belong", "Georgia"};
constexpr std::array<std::string_view, 6> Headings {
    "Verse 1:", "Verse 2:", "Chorus:", "Bridge:", "Intro:", "Verse #3:"};

class SheetWriter
{
public:
    explicit SheetWriter(unsigned seed)
        : m_random(seed)
    { }

    void chordLine(std::string &out)
    {
        const auto chords = pick(3, 6);
        for (std::size_t i = 0; i < chords; ++i) {
            if (i > 0)
                out.append(pick(2, 8), ' ');
            out += Roots[pick(0, Roots.size() - 1)];
            out += Qualities[pick(0, Qualities.size() - 1)];
            if (pick(0, 7) == 0) {
                out += '/';
                out += Roots[pick(0, Roots.size() - 1)];
            }
        }
        out += "\r\n";
    }

    void lyricLine(std::string &out)
    {
        const auto words = pick(6, 11);
        for (std::size_t i = 0; i < words; ++i) {
            if (i > 0)
                out += ' ';
            out += Words[pick(0, Words.size() - 1)];
        }
        out += "\r\n";
    }

    void heading(std::string &out)
    {
        out += "\r\n";
        out += Headings[pick(0, Headings.size() - 1)];
        out += "\r\n";
    }

    bool now(std::size_t oneIn) { return pick(1, oneIn) == 1; }

private:
    std::size_t pick(std::size_t low, std::size_t high)
    {
        return low + static_cast<std::size_t>(m_random() % (high - low + 1));
    }

    std::mt19937 m_random;
};

} // namespace

std::string makeChordSheet(std::size_t size, unsigned seed)
{
    SheetWriter writer(seed);
    std::string sheet;
    sheet.reserve(size + 256);
    while (sheet.size() < size) {
        if (writer.now(8))
            writer.heading(sheet);
        writer.chordLine(sheet);
        writer.lyricLine(sheet);
    }
    sheet.resize(size);
    return sheet;
}

} // namespace lirenza::bench
