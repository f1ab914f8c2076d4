// What the engine's passes share behind the public header.
#pragma once

#include "transposer.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace lirenza {

// What every byte of a text becomes under one set of options, built once per pass: a root
// letter its transposed name, "#" and "b" nothing, any other byte itself. Which of its three
// columns applies depends on the byte that follows: 1 after "#", 2 after "b", else 0.
class RootTable
{
public:
    explicit RootTable(const TransposeOptions &options);
    // Every root written back as it stands, its accidental with it.
    struct KeepRoots
    {
    };
    explicit RootTable(KeepRoots);

    struct alignas(4) Name
    {
        std::array<char, 2> chars;
        unsigned char size;
    };
    // Three entries a byte: what it becomes before another byte, before "#", before "b".
    const Name *results() const { return m_results.data(); }
    // What byte becomes when next follows it.
    const Name &of(unsigned char byte, unsigned char next) const
    {
        return m_results[std::size_t {byte} * 3 + AccidentalColumn[next]];
    }

    // The column that the byte after a root letter selects.
    static constexpr std::array<unsigned char, 256> AccidentalColumn = [] {
        std::array<unsigned char, 256> columns {};
        columns['#'] = 1;
        columns['b'] = 2;
        return columns;
    }();

private:
    std::array<Name, 256 * 3> m_results {};
};

// Appends the transposed form of text to out and returns how many bytes of text it consumed.
// Each upper-case C, D, E, F, G, A, B or H is a root that takes one following "#" or "b" with
// it; every other "#" and "b" is dropped; all other bytes, those above 127 included, are copied.
// With final false, a root letter that is the last byte of text is left unconsumed, since its
// accidental may start the next piece; pass the pieces of a stream in order, the last one with
// final true.
std::size_t TransposeAppend(std::string_view text, const RootTable &table, std::string &out,
                            bool final);

// Asks the system to back a large fresh output with huge pages: taking it in a page fault per
// 4 KiB costs more than transposing it.
void AdviseHugePages(const char *begin, std::size_t size);

// The position (1 to 12) that a root name, read as TransposeRoot reads it, moves to; 0 when
// the name is not a root name.
int TransposedPosition(std::string_view root, const TransposeOptions &options);

} // namespace lirenza
