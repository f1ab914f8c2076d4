// The blanks of a line (space, tab, CR) as bits, so that its tokens are found a word at a time
// instead of a branch per byte.
#pragma once

#include "sheet.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lirenza::sheet {

class BlankMap
{
public:
    static constexpr std::size_t MaxSize = MaxChordLine;

    // content holds at most MaxSize bytes; the bytes after it up to readable may be read. A
    // leading "." counts as a blank, as the chord-line reading has it.
    BlankMap(std::string_view content, const char *readable);
    // A content of fewer than 64 bytes whose blanks, and tabs and CRs among them, are known.
    BlankMap(std::size_t size, std::uint64_t blanks, std::uint64_t others)
        : m_size(size)
        , m_words(1)
    {
        m_blanks[0] = blanks | from(size);
        m_others[0] = others & ~from(size);
    }

    // The first byte at or after at that is not a blank, or the size of the content.
    std::size_t nextToken(std::size_t at) const
    {
        if (m_words == 1) {
            const std::uint64_t bits = ~m_blanks[0] & from(at);
            return bits == 0 ? m_size : static_cast<std::size_t>(std::countr_zero(bits));
        }
        std::size_t word = at / 64;
        if (word >= m_words)
            return m_size;
        std::uint64_t bits = ~m_blanks[word] & from(at % 64);
        while (bits == 0) {
            if (++word == m_words)
                return m_size;
            bits = ~m_blanks[word];
        }
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

    // The first blank at or after at, or the size of the content.
    std::size_t tokenEnd(std::size_t at) const
    {
        if (m_words == 1)
            return static_cast<std::size_t>(std::countr_zero(m_blanks[0] & from(at)));
        std::size_t word = at / 64;
        if (word >= m_words)
            return m_size;
        std::uint64_t bits = m_blanks[word] & from(at % 64);
        while (bits == 0)
            bits = m_blanks[++word];
        const std::size_t end = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        return end < m_size ? end : m_size;
    }

    // Whether the blanks in [at, to) are all spaces.
    bool onlySpaces(std::size_t at, std::size_t to) const
    {
        if (m_words == 1)
            return (m_others[0] & from(at) & ~from(to)) == 0;
        for (std::size_t word = at / 64; word * 64 < to; ++word) {
            std::uint64_t bits = m_others[word];
            if (word == at / 64)
                bits &= from(at % 64);
            if (to - word * 64 < 64)
                bits &= ~from(to - word * 64);
            if (bits != 0)
                return false;
        }
        return true;
    }

private:
    // The bits of a word from the given one up.
    static std::uint64_t from(std::size_t bit) { return ~std::uint64_t {0} << bit; }

    static constexpr std::size_t Words = MaxSize / 64 + 1;
    // The bit past the last byte of the longest content is a blank too.
    static_assert(Words * 64 > MaxSize);

    std::size_t m_size;
    std::size_t m_words;
    // Past the content, every position counts as a blank.
    std::array<std::uint64_t, Words> m_blanks;
    // Tabs and CRs.
    std::array<std::uint64_t, Words> m_others;
};

} // namespace lirenza::sheet
