/*
 * Builds the two bit sets that the token searches of BlankMap run on, 16 bytes at a time, with
 * SSE2 or with a plain loop that gives the same bits. Whole chunks go in first, then the tail
 * together with the blanks past the content.
 */
#include "blankmap.h"
#include "vector.h"

#include <cstring>

namespace lirenza::sheet {
namespace {

// Bit i stands for byte i. Only the low 16 bits may be set, since the constructor shifts four
// chunks side by side into one word.
struct ChunkBits
{
    std::uint64_t blanks;
    std::uint64_t others;
};

// Bits of 16 bytes.
inline ChunkBits chunkBits(const char *bytes)
{
#if defined(LIRENZA_SSE2)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    const __m128i spaces = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
    const __m128i others = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')),
                                        _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
    return {static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_or_si128(spaces, others))),
            static_cast<std::uint64_t>(_mm_movemask_epi8(others))};
#else
    ChunkBits bits {0, 0};
    for (unsigned i = 0; i < 16; ++i) {
        const bool other = bytes[i] == '\t' || bytes[i] == '\r';
        bits.blanks |= std::uint64_t {other || bytes[i] == ' '} << i;
        bits.others |= std::uint64_t {other} << i;
    }
    return bits;
#endif
}

} // namespace

BlankMap::BlankMap(std::string_view content, const char *readable)
    : m_size(content.size())
    , m_words(content.size() / 64 + 1)
{
    const std::size_t whole = content.size() / 16;
    for (std::size_t word = 0; word < m_words; ++word) {
        // The arrays start uninitialised; only the words in use are cleared, before the chunks are
        // or-ed in.
        m_blanks[word] = 0;
        m_others[word] = 0;
    }
    for (std::size_t chunk = 0; chunk < whole; ++chunk) {
        const ChunkBits bits = chunkBits(content.data() + chunk * 16);
        // Chunk 5, bytes 80 to 95, goes to bits 16 to 31 of word 1.
        m_blanks[chunk / 4] |= bits.blanks << (chunk % 4 * 16);
        m_others[chunk / 4] |= bits.others << (chunk % 4 * 16);
    }
    // The tail, read in place where it may be, else from a copy; past the content every bit
    // becomes a blank.
    const char *tail = content.data() + whole * 16;
    char copy[16] = {};
    if (readable - tail < 16) {
        std::memcpy(copy, tail, content.size() - whole * 16);
        tail = copy;
    }
    const ChunkBits bits = chunkBits(tail);
    // For 70 bytes, whole is 4 and this sets the bits from 6 up in word 1. For 64 bytes it sets
    // all of word 1, so a search for a blank still finds one.
    const std::uint64_t past = from(content.size() % 64);
    m_blanks[whole / 4] |= (bits.blanks << (whole % 4 * 16)) | past;
    m_others[whole / 4] |= (bits.others << (whole % 4 * 16)) & ~past;
    if (!content.empty() && content[0] == '.')
        m_blanks[0] |= 1;
}

} // namespace lirenza::sheet
