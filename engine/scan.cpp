/*
 * Scans the bytes of a text for the sheet pass: where a line or a run ends, whether a stretch can
 * hold two chord tokens, and which bytes of a line are blanks, dashes or UTF-8 continuation bytes.
 * Three of the scans exist twice, byte by byte in plain and 16 bytes at a time under LIRENZA_SSE2,
 * and both forms must give the same answers. The vector forms hand short input or a short tail to
 * the plain one, or mask off what lies outside it. Nothing is kept between calls; lineBits writes
 * its result into the caller's LineBits.
 */
#include "scan.h"

#include "rules.h"
#include "vector.h"

#include <bit>
#include <cstring>

namespace lirenza::scan {

// Returns end when no newline is left, so a last line without one needs no special case.
const char *findLineEnd(const char *at, const char *end)
{
    const void *const found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    return found != nullptr ? static_cast<const char *>(found) : end;
}

const char *plain::findEither(const char *at, const char *end, char a, char b)
{
    while (at < end && *at != a && *at != b)
        ++at;
    return at;
}

const char *findEither(const char *at, const char *end, char a, char b)
{
#if defined(LIRENZA_SSE2)
    for (; end - at >= 16; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(chunk, _mm_set1_epi8(a)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(b)))));
        // Bit 0 stands for the lowest address, so the count of trailing zeros is the offset of the
        // first match.
        if (found != 0)
            return at + std::countr_zero(found);
    }
#endif
    return plain::findEither(at, end, a, b);
}

// A quick filter that may say yes wrongly but counts each possible start: "Am C" and "A Big" both
// give 2, while "Am7/G" gives 1, as its "/" follows no blank.
bool plain::mayHoldTwoChordTokens(const char *at, const char *end)
{
    int found = 0;
    for (bool afterBlank = true; at < end && found < 2; ++at) {
        found += afterBlank && sheet::is(*at, sheet::MayBeChord);
        // Without the cast, bytes above 127 would be negative where char is signed and would pass
        // as blanks.
        afterBlank = static_cast<unsigned char>(*at) <= ' ';
    }
    return found == 2;
}

bool mayHoldTwoChordTokens(const char *at, const char *end)
{
#if defined(LIRENZA_SSE2)
    if (end - at < 16)
        return plain::mayHoldTwoChordTokens(at, end);
    // The bytes of 16 that may start a chord after a byte at or below space, as bits; the byte
    // before the first is one where afterBlank is 1.
    const auto starts = [](const char *from, unsigned afterBlank, unsigned &blanks) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        // A to H by one unsigned compare: the letters moved to 0 to 7.
        const __m128i fromA = _mm_sub_epi8(chunk, _mm_set1_epi8('A'));
        // Bytes below 'A' wrap to large values, so '@' becomes 255 and fails just as 'I', which
        // becomes 8, does.
        const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(7)), fromA);
        const __m128i signs = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('/')),
                                           _mm_cmpeq_epi8(chunk, _mm_set1_epi8('(')));
        blanks = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(' ')), chunk)));
        const auto mayStart = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(letter, signs)));
        // Shifting by one lines each blank up with the byte after it; a blank in byte 15 falls
        // outside mayStart and is carried by the caller instead.
        return mayStart & (blanks << 1 | afterBlank);
    };
    // Whether bits holds none, one, or two or more: no branch on how many.
    const auto upToTwo = [](unsigned bits) {
        return (bits != 0 ? 1 : 0) + ((bits & (bits - 1)) != 0 ? 1 : 0);
    };
    int found = 0;
    unsigned afterBlank = 1;
    for (; end - at >= 16; at += 16) {
        unsigned blanks = 0;
        found += upToTwo(starts(at, afterBlank, blanks));
        afterBlank = blanks >> 15;
    }
    if (at != end) {
        // The last 16 bytes, of which the last end - at are new; the byte before each is in them.
        unsigned blanks = 0;
        // With 5 new bytes the mask keeps bits 11 to 15, so starts counted in the loop are not
        // counted again. Bit 0 is always masked off, which is why afterBlank can be 0 here.
        found += upToTwo(starts(end - 16, 0, blanks) & 0xFFFFu << (16 - (end - at)));
    }
    return found >= 2;
#else
    return plain::mayHoldTwoChordTokens(at, end);
#endif
}

namespace {

// Past the text: the rest of the last byte's word, and the word after it, are blanks.
void endBits(std::size_t size, LineBits &bits)
{
    // Sets bits only, so the word must have been cleared or filled before. For size 70, bits 6 to
    // 63 of word 1 and all of word 2 become blanks; the arrays need size / 64 + 2 words.
    bits.blanks[size / 64] |= ~std::uint64_t {0} << (size % 64);
    const std::size_t after = size / 64 + 1;
    bits.blanks[after] = ~std::uint64_t {0};
    bits.others[after] = bits.continuation[after] = bits.dashes[after] = 0;
}

void clearWord(std::size_t word, LineBits &bits)
{
    bits.blanks[word] = bits.others[word] = bits.continuation[word] = bits.dashes[word] = 0;
}

inline void addByte(char c, std::size_t at, LineBits &bits)
{
    const std::uint64_t bit = std::uint64_t {1} << (at % 64);
    const std::size_t word = at / 64;
    bits.blanks[word] |= sheet::isTokenBlank(c) ? bit : 0;
    bits.others[word] |= c == '\t' || c == '\r' ? bit : 0;
    bits.continuation[word] |= (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? bit : 0;
    bits.dashes[word] |= c == '-' ? bit : 0;
}

} // namespace

void plain::lineBits(const char *text, std::size_t size, LineBits &bits)
{
    for (std::size_t word = 0; word <= size / 64; ++word)
        clearWord(word, bits);
    for (std::size_t at = 0; at < size; ++at)
        addByte(text[at], at, bits);
    endBits(size, bits);
}

// Text must be readable up to the next multiple of 16 past size.
void lineBits(const char *text, std::size_t size, LineBits &bits)
{
#if defined(LIRENZA_SSE2)
    // Whole chunks, the last reaching into the padding; what lies past the end is cut off below.
    for (std::size_t done = 0; done < size; done += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + done));
        const auto mask = [](__m128i found) {
            // Widened to 64 bits before the shift, which can be as much as 48.
            return std::uint64_t {static_cast<unsigned>(_mm_movemask_epi8(found))};
        };
        const __m128i others = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')),
                                            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
        const __m128i blanks = _mm_or_si128(others, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')));
        const __m128i continuation =
            _mm_cmpeq_epi8(_mm_and_si128(chunk, _mm_set1_epi8(static_cast<char>(0xC0))),
                           _mm_set1_epi8(static_cast<char>(0x80)));
        const __m128i dashes = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('-'));
        const std::size_t word = done / 64;
        const unsigned shift = done % 64;
        if (shift == 0)
            clearWord(word, bits);
        bits.blanks[word] |= mask(blanks) << shift;
        bits.others[word] |= mask(others) << shift;
        bits.continuation[word] |= mask(continuation) << shift;
        bits.dashes[word] |= mask(dashes) << shift;
    }
    const std::size_t last = size / 64;
    // At a multiple of 64, zero included, the loop never reached this word, so it still holds old
    // bits.
    if (size % 64 == 0)
        clearWord(last, bits);
    // Blanks need no such cut, since endBits sets every bit from size on.
    const std::uint64_t within = ~(~std::uint64_t {0} << (size % 64));
    bits.others[last] &= within;
    bits.continuation[last] &= within;
    bits.dashes[last] &= within;
    endBits(size, bits);
#else
    plain::lineBits(text, size, bits);
#endif
}

} // namespace lirenza::scan
