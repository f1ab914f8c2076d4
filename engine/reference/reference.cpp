/*
 * Moves the note names in a text by a count of semitones. transposeText walks the characters and
 * hands each note letter, with a "#" or "b" right after it, to transposeRoot, which turns the name
 * into a position from 1 to 12, shifts it and reads the new name from the sharp or flat table. A
 * name without a position comes back as it was, and no state is kept between calls.
 */
#include "reference.h"

namespace lirenza::reference {
namespace {

// Lies outside the positions 1 to 12, so it cannot be taken for a found one.
constexpr int NotFound = 22;

bool isNoteLetter(char c)
{
    for (const char letter : NoteLetters) {
        if (c == letter)
            return true;
    }
    return false;
}

std::string normalised(const std::string &root)
{
    std::string name = root;
    if (name == "H" || name == "Cb")
        name = "B";
    else if (name == "Fb")
        name = "E";
    else if (name == "E#")
        name = "F";
    else if (name == "H#")
        name = "C";
    return name;
}

int positionOf(const std::string &name)
{
    int position = NotFound;
    for (int p = 1; p <= 12; ++p) {
        if (name == SharpNames[static_cast<std::size_t>(p - 1)])
            position = p;
    }
    if (position == NotFound) {
        for (int p = 1; p <= 12; ++p) {
            if (name == FlatNames[static_cast<std::size_t>(p - 1)])
                position = p;
        }
    }
    // The two names the tables cannot place, read as a musician would.
    if (position == NotFound && name == "B#")
        position = 1;
    if (position == NotFound && name == "Hb")
        position = 11;
    return position;
}

// A count outside 0 to 12 becomes the count from 0 to 11 that reaches the same pitch in the
// same direction, so that one wrap still lands inside the tables.
int reducedCount(int semitones)
{
    if (semitones >= 0 && semitones <= 12)
        return semitones;
    // The remainder keeps the sign of the count: -14 gives -2, which becomes 10.
    const int count = semitones % 12;
    return count < 0 ? count + 12 : count;
}

} // namespace

std::string transposeRoot(const std::string &root, const TransposeOptions &options)
{
    const std::string name = normalised(root);
    const int position = positionOf(name);
    if (position == NotFound)
        return root;

    // With the count held to 0 to 12, one correction by 12 is enough either way: 12 + 12 gives 24
    // and then 12, and 1 - 12 gives -11 and then 1.
    const int count = reducedCount(options.Semitones);
    int moved = 0;
    if (options.Up) {
        moved = position + count;
        if (moved > 12)
            moved -= 12;
    } else {
        moved = position - count;
        if (moved < 1)
            moved += 12;
    }

    std::string result(options.UseSharps ? SharpNames[static_cast<std::size_t>(moved - 1)]
                                         : FlatNames[static_cast<std::size_t>(moved - 1)]);
    if (result == "B" && !options.UseB)
        result = "H";
    return result;
}

std::string transposeText(const std::string &text, const TransposeOptions &options)
{
    std::string output;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isNoteLetter(c)) {
            std::string root(1, c);
            if (i + 1 < text.size() && (text[i + 1] == '#' || text[i + 1] == 'b'))
                root += text[i + 1];
            output += transposeRoot(root, options);
        } else if (c == '#' || c == 'b') {
            continue;
        } else {
            output += c;
        }
    }
    return output;
}

} // namespace lirenza::reference
