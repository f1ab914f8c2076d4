#include "scan.h"

#include "rules.h"
#include "vector.h"

#include <bit>
#include <cstring>

namespace lirenza::scan {

const char *findLineEnd(const char *at, const char *end)
{
    const void *const found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    return found != nullptr ? static_cast<const char *>(found) : end;
}

const char *plain::findChordStart(const char *at, const char *end)
{
    while (at < end && !(sheet::isRootLetter(*at) || *at == '/' || *at == '(' || *at == '['))
        ++at;
    return at;
}

const char *findChordStart(const char *at, const char *end)
{
#if defined(LIRENZA_SSE2)
    for (; end - at >= 16; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        // A to H by one unsigned compare: the letters moved to 0 to 7.
        const __m128i fromA = _mm_sub_epi8(chunk, _mm_set1_epi8('A'));
        const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(7)), fromA);
        const __m128i signs = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('/')),
                                                        _mm_cmpeq_epi8(chunk, _mm_set1_epi8('('))),
                                           _mm_cmpeq_epi8(chunk, _mm_set1_epi8('[')));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(letter, signs)));
        if (found != 0)
            return at + std::countr_zero(found);
    }
#endif
    return plain::findChordStart(at, end);
}

} // namespace lirenza::scan
