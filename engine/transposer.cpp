#include "transposer.h"

#include "output.h"
#include "roottable.h"
#include "vector.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lirenza {
namespace {

// Positions of the natural letters; "B#" and "Hb" follow from them like every other name.
constexpr int positionOfNaturalLetter(char letter)
{
    switch (letter) {
    case 'C':
        return 1;
    case 'D':
        return 3;
    case 'E':
        return 5;
    case 'F':
        return 6;
    case 'G':
        return 8;
    case 'A':
        return 10;
    case 'B':
    case 'H':
        return 12;
    default:
        return 0;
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

enum class ByteKind { Plain, Accidental, Root };

constexpr ByteKind kindOf(unsigned char c)
{
    if (c == '#' || c == 'b')
        return ByteKind::Accidental;
    if (std::find(NoteLetters.begin(), NoteLetters.end(), static_cast<char>(c))
        != NoteLetters.end())
        return ByteKind::Root;
    return ByteKind::Plain;
}

// The output is asked for room a block at a time, for the block's worst case: every byte a root
// letter that comes out with an accidental.
constexpr std::size_t BlockSize = 8 * 1024;
// Room past the end of the output for the fast path's whole-register stores.
constexpr std::size_t Slack = 32;

using Name = RootTable::Name;

// What a byte becomes, given the byte after it (0 at the end of the text).
inline const Name &resultOf(const Name *results, unsigned char byte, unsigned char next)
{
    return results[byte * 3u + RootTable::AccidentalColumn[next]];
}

// Both name bytes are always stored; the output advances by the name's true size.
inline char *append(const Name &name, char *dst)
{
    std::memcpy(dst, name.chars.data(), 2);
    return dst + name.size;
}

#if defined(LIRENZA_SSE2)
// One bit per byte of a 16-byte chunk, lowest bit first.
struct Classes
{
    unsigned roots;       // "A" to "H"
    unsigned accidentals; // "#" and "b"
};

inline Classes classify16(const unsigned char *src)
{
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
    const __m128i fromA = _mm_sub_epi8(chunk, _mm_set1_epi8('A'));
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(7)), fromA);
    const __m128i sharp = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('#'));
    const __m128i flat = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('b'));
    return {static_cast<unsigned>(_mm_movemask_epi8(letter)),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(sharp, flat)))};
}

inline std::uint64_t join(unsigned part0, unsigned part1, unsigned part2, unsigned part3)
{
    return std::uint64_t {part0} | std::uint64_t {part1} << 16 | std::uint64_t {part2} << 32
        | std::uint64_t {part3} << 48;
}

inline void copy16(const unsigned char *from, char *to)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to),
                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(from)));
}

// Copies count bytes, at most 64; may write up to 32 bytes past them.
inline void copyRun(const unsigned char *from, char *to, std::size_t count)
{
    copy16(from, to);
    copy16(from + 16, to + 16);
    if (count > 32) {
        copy16(from + 32, to + 32);
        copy16(from + 48, to + 48);
    }
}

constexpr std::size_t Stride = 64;
// How far the fast path reads beyond the start of a stride: a run copy that starts at its
// last byte reads 32 bytes from there.
constexpr std::size_t Reach = Stride + 32;
#endif

// Transposes src[i, to) into dst and returns the new end of the output. src holds size bytes;
// the byte at to, if there is one, is read as a possible accidental. dst has room for
// 2 * (to - i) + Slack bytes.
char *transposeRange(const unsigned char *src, std::size_t i, std::size_t to, std::size_t size,
                     const Name *results, char *dst)
{
#if defined(LIRENZA_SSE2)
    // A stride at a time: find the bytes that are not plainly copied, copy the plain runs
    // between them whole registers at a time (the output moves on only by the run's length,
    // and the next store overwrites the rest) and write each root's result. An accidental
    // right after its root is passed over with the root; any other accidental ends a run.
    while (i + Stride <= to && i + Reach <= size) {
        const unsigned char *const stride = src + i;
        const Classes c0 = classify16(stride);
        const Classes c1 = classify16(stride + 16);
        const Classes c2 = classify16(stride + 32);
        const Classes c3 = classify16(stride + 48);
        const std::uint64_t roots = join(c0.roots, c1.roots, c2.roots, c3.roots);
        const std::uint64_t accidentals =
            join(c0.accidentals, c1.accidentals, c2.accidentals, c3.accidentals);
        // A root in the last byte is not paired here; the next stride drops its accidental.
        const std::uint64_t paired = roots & (accidentals >> 1);
        std::uint64_t busy = roots | (accidentals & ~(roots << 1));
        std::size_t runStart = 0;
        while (busy != 0) {
            const auto at = static_cast<std::size_t>(std::countr_zero(busy));
            copyRun(stride + runStart, dst, at - runStart);
            dst = append(resultOf(results, stride[at], stride[at + 1]), dst + (at - runStart));
            runStart = at + 1 + ((paired >> at) & 1);
            busy &= busy - 1;
        }
        copyRun(stride + runStart, dst, Stride - runStart);
        dst += Stride - runStart;
        i += Stride;
    }
#endif
    for (; i < to; ++i)
        dst = append(resultOf(results, src[i], i + 1 < size ? src[i + 1] : 0), dst);
    return dst;
}

} // namespace

// A large output is written into fresh memory, and taking that in a page fault per 4 KiB costs
// more than transposing it. Where the system offers huge pages, ask for them.
void AdviseHugePages(const char *begin, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
    if (size < 4 * HugePage)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + size) & ~(HugePage - 1);
    ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)size;
#endif
}

std::string TransposeRoot(std::string_view root, const TransposeOptions &options)
{
    const int position = positionOf(root);
    if (position == 0)
        return std::string(root);
    return std::string(spelling(moved(position, options), options));
}

RootTable::RootTable(const TransposeOptions &options)
{
    static constexpr std::array<std::string_view, 3> Accidentals {"", "#", "b"};
    for (std::size_t c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        for (std::size_t column = 0; column < Accidentals.size(); ++column) {
            Name &result = m_results[c * 3 + column];
            switch (kindOf(byte)) {
            case ByteKind::Plain:
                result = {{static_cast<char>(byte), 0}, 1};
                break;
            case ByteKind::Accidental:
                result = {{0, 0}, 0};
                break;
            case ByteKind::Root: {
                std::string root(1, static_cast<char>(byte));
                root += Accidentals[column];
                const auto name = spelling(moved(positionOf(root), options), options);
                result.size = static_cast<unsigned char>(name.size());
                std::copy(name.begin(), name.end(), result.chars.begin());
                break;
            }
            }
        }
    }
}

RootTable::RootTable(KeepRoots)
    : RootTable(TransposeOptions {})
{
    static constexpr std::array<char, 3> Accidentals {0, '#', 'b'};
    for (const char letter : NoteLetters) {
        for (std::size_t column = 0; column < Accidentals.size(); ++column) {
            Name &result = m_results[static_cast<unsigned char>(letter) * 3 + column];
            result = {{letter, Accidentals[column]},
                      static_cast<unsigned char>(column == 0 ? 1 : 2)};
        }
    }
}

std::size_t TransposeAppend(std::string_view text, const RootTable &table, std::string &out,
                            bool final)
{
    const auto *const src = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    std::size_t end = size;
    if (!final && end > 0 && kindOf(src[end - 1]) == ByteKind::Root)
        --end;

    Output output(out);
    output.reserve(2 * end + Slack);
    for (std::size_t i = 0; i < end;) {
        const std::size_t blockEnd = i + std::min(BlockSize, end - i);
        char *const start = output.room(2 * (blockEnd - i) + Slack);
        output.commit(transposeRange(src, i, blockEnd, size, table.results(), start));
        i = blockEnd;
    }
    return end;
}

int TransposedPosition(std::string_view root, const TransposeOptions &options)
{
    const int position = positionOf(root);
    return position == 0 ? 0 : moved(position, options);
}

class TextTransposer::Table : public RootTable
{
public:
    using RootTable::RootTable;
};

TextTransposer::TextTransposer(const TransposeOptions &options)
    : m_table(std::make_unique<const Table>(options))
{ }

TextTransposer::~TextTransposer() = default;

void TextTransposer::feed(std::string_view piece, std::string &out)
{
    if (piece.empty())
        return;
    if (m_heldLetter != 0) {
        // The walk drops the accidental itself when it reaches it in this piece.
        const Name &name = m_table->of(static_cast<unsigned char>(m_heldLetter),
                                       static_cast<unsigned char>(piece.front()));
        out.append(name.chars.data(), name.size);
        m_heldLetter = 0;
    }
    if (TransposeAppend(piece, *m_table, out, false) < piece.size())
        m_heldLetter = piece.back();
}

void TextTransposer::finish(std::string &out)
{
    if (m_heldLetter != 0) {
        const Name &name = m_table->of(static_cast<unsigned char>(m_heldLetter), 0);
        out.append(name.chars.data(), name.size);
    }
    m_heldLetter = 0;
}

std::string TransposeText(std::string_view text, const TransposeOptions &options)
{
    std::string out;
    TextTransposer pass(options);
    pass.feed(text, out);
    pass.finish(out);
    return out;
}

} // namespace lirenza
