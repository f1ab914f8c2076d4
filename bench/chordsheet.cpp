/*
 * Builds pseudo-random song text by drawing chords, words and headings from fixed tables. One
 * generator serves every draw, so the text depends on the order of the draws as well as on the
 * seed: adding a pick or changing a table's length alters what follows. Each writer method appends
 * whole lines to the caller's string, and a final cut brings it to the requested size.
 */
#include "chordsheet.h"

#include <array>
#include <random>
#include <string_view>

namespace lirenza::bench {
namespace {

// Natural roots are written about twice as often as sharp and flat ones, as in most songs.
constexpr std::array<std::string_view, 24> Roots {"C",  "D",  "E",  "F",  "G",  "A",  "B",  "C",
                                                  "D",  "E",  "F",  "G",  "A",  "B",  "C#", "Db",
                                                  "D#", "Eb", "F#", "Gb", "G#", "Ab", "A#", "Bb"};
// Repeats act as weights: 4 of the 16 entries are empty, so a quarter of the chords are plain
// major.
constexpr std::array<std::string_view, 16> Qualities {
    "", "", "", "", "m", "m", "m", "7", "m7", "maj7", "sus4", "sus2", "add9", "6", "m7b5", "7#9"};
constexpr std::array<std::string_view, 48> Words {
    "the",  "and",   "I",     "you",  "to",    "a",     "my",    "in",     "me",    "of",
    "love", "heart", "night", "down", "road",  "will",  "be",    "home",   "all",   "know",
    "your", "way",   "time",  "we",   "light", "never", "dream", "this",   "sky",   "rain",
    "by",   "river", "hold",  "on",   "baby",  "sun",   "can",   "see",    "again", "world",
    "stay", "for",   "it",    "now",  "go",    "with",  "Daddy", "Georgia"};
constexpr std::array<std::string_view, 6> Headings {
    "Verse 1:", "Verse 2:", "Chorus:", "Bridge:", "Intro:", "Verse #3:"};

class SheetWriter
{
public:
    explicit SheetWriter(unsigned seed)
        : m_random(seed)
    { }

    // Chords stand over the syllables they belong to, a few spaces apart.
    void chordLine(std::string &out)
    {
        const auto chords = pick(2, 5);
        for (std::size_t i = 0; i < chords; ++i) {
            if (i > 0)
                out.append(pick(3, 12), ' ');
            out += Roots[pick(0, Roots.size() - 1)];
            out += Qualities[pick(0, Qualities.size() - 1)];
            if (pick(0, 9) == 0) {
                out += '/';
                out += Roots[pick(0, Roots.size() - 1)];
            }
        }
        out += "\r\n";
    }

    void lyricLine(std::string &out)
    {
        const auto words = pick(6, 11);
        const std::size_t lineStart = out.size();
        for (std::size_t i = 0; i < words; ++i) {
            if (i > 0)
                out += ' ';
            out += Words[pick(0, Words.size() - 1)];
        }
        // Words such as "I" and "Georgia" already start with a capital and are left alone.
        if (out[lineStart] >= 'a' && out[lineStart] <= 'z')
            out[lineStart] = static_cast<char>(out[lineStart] - 'a' + 'A');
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
        // Both ends are included: pick(2, 5) adds a remainder of 0 to 3 to 2. The results of
        // std::uniform_int_distribution may differ between standard libraries; this remainder's do
        // not.
        return low + static_cast<std::size_t>(m_random() % (high - low + 1));
    }

    std::mt19937 m_random;
};

} // namespace

std::string makeChordSheet(std::size_t size, unsigned seed)
{
    SheetWriter writer(seed);
    std::string sheet;
    // A round adds at most 13 bytes of heading, 95 of chords and 89 of lyrics, 197 in all, so the
    // overshoot fits in the extra 256 without reallocating.
    sheet.reserve(size + 256);
    while (sheet.size() < size) {
        if (writer.now(8))
            writer.heading(sheet);
        writer.chordLine(sheet);
        writer.lyricLine(sheet);
    }
    // The cut can fall inside a word or between CR and LF.
    sheet.resize(size);
    return sheet;
}

} // namespace lirenza::bench
