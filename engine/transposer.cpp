#include "transposer.h"

#include <algorithm>
#include <cstring>

namespace lirenza {
namespace {

    // Positions of the natural letters, and of "B#" and "Hb", which the tables do not hold.
    constexpr int positionOfNaturalLetter(char letter)
    {
        switch (letter) {
        case 'C': return 1;
        case 'D': return 3;
        case 'E': return 5;
        case 'F': return 6;
        case 'G': return 8;
        case 'A': return 10;
        case 'B':
        case 'H': return 12;
        default: return 0;
        }
    }

    // 1 to 12, or 0 when the name is not a root name.
    int positionOf(std::string_view root)
    {
        if (root.empty() || root.size() > 2)
            return 0;
        const int natural = positionOfNaturalLetter(root[0]);
        if (natural == 0)
            return 0;
        if (root.size() == 1)
            return natural;
        const int shifted = root[1] == '#' ? natural + 1 : root[1] == 'b' ? natural - 1 : -1;
        if (shifted < 0)
            return 0;
        return (shifted + 11) % 12 + 1;
    }

    int moved(int position, const TransposeOptions &options)
    {
        const int step = options.Semitones % 12;
        const int target = position - 1 + (options.Up ? step : -step);
        return (target % 12 + 12) % 12 + 1;
    }

    std::string_view spelling(int position, const TransposeOptions &options)
    {
        const auto name = options.UseSharps ? SharpNames[static_cast<std::size_t>(position - 1)]
                                            : FlatNames[static_cast<std::size_t>(position - 1)];
        if (name == "B" && !options.UseB)
            return "H";
        return name;
    }

    // Byte classes for the scan: 0 copy, 1 drop (accidental), 2 + i the root letter NoteLetters[i].
    constexpr std::array<unsigned char, 256> byteClasses()
    {
        std::array<unsigned char, 256> classes {};
        classes[static_cast<unsigned char>('#')] = 1;
        classes[static_cast<unsigned char>('b')] = 1;
        for (std::size_t i = 0; i < NoteLetters.size(); ++i)
            classes[static_cast<unsigned char>(NoteLetters[i])] = static_cast<unsigned char>(2 + i);
        return classes;
    }
    constexpr auto ByteClass = byteClasses();

    constexpr std::array<unsigned char, 256> accidentalCodes()
    {
        std::array<unsigned char, 256> codes {};
        codes[static_cast<unsigned char>('#')] = 1;
        codes[static_cast<unsigned char>('b')] = 2;
        return codes;
    }
    constexpr auto AccidentalCode = accidentalCodes();

    // Input is handled in blocks so that the room check happens once per block: a block of n
    // bytes writes at most 2n (every byte a root letter spelled with an accidental).
    constexpr std::size_t BlockSize = 16 * 1024;

} // namespace

std::string TransposeRoot(std::string_view root, const TransposeOptions &options)
{
    const int position = positionOf(root);
    if (position == 0)
        return std::string(root);
    return std::string(spelling(moved(position, options), options));
}

RootTable::RootTable(const TransposeOptions &options)
{
    static constexpr std::array<std::string_view, 3> Accidentals { "", "#", "b" };
    for (std::size_t letter = 0; letter < NoteLetters.size(); ++letter) {
        for (std::size_t accidental = 0; accidental < Accidentals.size(); ++accidental) {
            std::string root(1, NoteLetters[letter]);
            root += Accidentals[accidental];
            const auto name = spelling(moved(positionOf(root), options), options);
            Name &entry = m_names[letter * 3 + accidental];
            entry.size = name.size();
            std::copy(name.begin(), name.end(), entry.chars.begin());
        }
    }
}

std::size_t TransposeAppend(std::string_view text, const RootTable &table, std::string &out,
                            bool final)
{
    const auto *const src = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t end = text.size();
    if (!final && end > 0 && ByteClass[src[end - 1]] >= 2)
        --end;

    std::size_t used = out.size();
    // Room for the usual case in one go: accidentals roughly balance two-character results.
    out.resize(used + end + end / 8 + 64);

    std::size_t i = 0;
    while (i < end) {
        const std::size_t blockEnd = std::min(end, i + BlockSize);
        const std::size_t worst = 2 * (blockEnd - i);
        if (out.size() - used < worst)
            out.resize(std::max(out.size() * 3 / 2, used + worst));
        char *dst = out.data() + used;
        while (i < blockEnd) {
            const unsigned char c = src[i];
            const unsigned char cls = ByteClass[c];
            if (cls == 0) {
                *dst++ = static_cast<char>(c);
                ++i;
                continue;
            }
            if (cls >= 2) {
                const std::size_t accidental = i + 1 < text.size() ? AccidentalCode[src[i + 1]] : 0;
                const auto &name = table.result(cls - 2u, accidental);
                dst[0] = name.chars[0];
                dst[1] = name.chars[1];
                dst += name.size;
            }
            ++i;
        }
        used = static_cast<std::size_t>(dst - out.data());
    }
    out.resize(used);
    return end;
}

std::string TransposeText(std::string_view text, const TransposeOptions &options)
{
    std::string out;
    TransposeAppend(text, RootTable(options), out, true);
    return out;
}

} // namespace lirenza
