#include "sheet.h"

#include "blankmap.h"
#include "chordline.h"
#include "output.h"
#include "roottable.h"
#include "vector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace lirenza {
namespace {

using sheet::ChordShape;
using sheet::parseChord;

// Keys written with flats, as positions from C = 1: F, Bb, Eb, Ab, Db.
bool isFlatKey(int position)
{
    return position == 6 || position == 11 || position == 4 || position == 9 || position == 2;
}

TransposeOptions spelledWith(TransposeOptions options, bool sharps)
{
    options.UseSharps = sharps;
    return options;
}

// The first LF or "[" in [at, end), or end.
const char *findLineEndOrBracket(const char *at, const char *end)
{
#if defined(LIRENZA_SSE2)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i open = _mm_set1_epi8('[');
    for (; end - at >= 16; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, open))));
        if (found != 0)
            return at + std::countr_zero(found);
    }
#endif
    while (at < end && *at != '\n' && *at != '[')
        ++at;
    return at;
}

// Room that short copies may write past their end.
constexpr std::size_t Slack = 16;

// Copies text to to, where Slack bytes past its end may be written, and returns the end of the
// copy. Text up to 16 bytes long, with 16 bytes to read before readable, goes as one register.
inline char *copyShort(char *to, std::string_view text, [[maybe_unused]] const char *readable)
{
#if defined(LIRENZA_SSE2)
    if (text.size() <= 16 && readable - text.data() >= 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data())));
        return to + text.size();
    }
#endif
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

// Copies [from, to) to out, where Slack bytes past the copy may be written, and returns the end
// of the copy. Runs up to 64 bytes long, with 64 bytes to read before readable, go as whole
// registers.
inline char *copyRun(char *out, const char *from, const char *to,
                     [[maybe_unused]] const char *readable)
{
    const auto size = static_cast<std::size_t>(to - from);
#if defined(LIRENZA_SSE2)
    if (size <= 64 && readable - from >= 64) {
        for (std::size_t at = 0; at < size; at += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at)));
        return out + size;
    }
#endif
    std::memcpy(out, from, size);
    return out + size;
}

// Writes count spaces to to, where Slack bytes past them may be written.
inline char *spaces(char *to, std::size_t count)
{
#if defined(LIRENZA_SSE2)
    if (count <= 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_set1_epi8(' '));
        return to + count;
    }
#endif
    std::memset(to, ' ', count);
    return to + count;
}

#if defined(LIRENZA_SSE2)
// Bits of the 64 bytes at a place, lowest bit first.
struct Window
{
    std::uint64_t lineEnds;
    std::uint64_t brackets; // "["
    std::uint64_t blanks;   // space, tab, CR
    std::uint64_t others;   // tab, CR
};

inline Window windowAt(const char *at)
{
    Window window {0, 0, 0, 0};
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * part));
        const __m128i others = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')),
                                            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
        const __m128i blanks = _mm_or_si128(others, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')));
        const auto bits = [part](__m128i mask) {
            return std::uint64_t {static_cast<unsigned>(_mm_movemask_epi8(mask))} << (16 * part);
        };
        window.lineEnds |= bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')));
        window.brackets |= bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('[')));
        window.blanks |= bits(blanks);
        window.others |= bits(others);
    }
    return window;
}

// The bytes "(" to "H" among the 64 bytes at a place: where a chord-like token (A to H, "(",
// "/") can start, and a few more.
inline std::uint64_t chordStartsAt(const char *at)
{
    // One signed compare: the range moved to the lowest signed bytes.
    const auto part = [at](int index) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * index));
        const __m128i inRange = _mm_cmplt_epi8(_mm_add_epi8(chunk, _mm_set1_epi8(0x80 - '(')),
                                               _mm_set1_epi8(-128 + ('H' - '(' + 1)));
        return std::uint64_t {static_cast<unsigned>(_mm_movemask_epi8(inRange))} << (16 * index);
    };
    return part(0) | part(1) | part(2) | part(3);
}
#endif

const char *findLineEnd(const char *at, const char *end)
{
    const void *const found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    return found != nullptr ? static_cast<const char *>(found) : end;
}

// text[from, from + size), for places already known to lie inside text.
inline std::string_view slice(std::string_view text, std::size_t from, std::size_t size)
{
    return {text.data() + from, size};
}

// The content of a line: without the CR of a CR LF end.
std::string_view contentOf(std::string_view line, bool ended)
{
    return ended && line.ends_with('\r') ? slice(line, 0, line.size() - 1) : line;
}

// Whether the first size bytes at at, with 64 bytes to read there, hold "--".
inline bool hasDoubleDash([[maybe_unused]] const char *at, std::size_t size)
{
#if defined(LIRENZA_SSE2)
    std::uint64_t dashes = 0;
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * part));
        dashes |= std::uint64_t {static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('-'))))}
            << (16 * part);
    }
    const std::uint64_t within = size >= 64 ? ~std::uint64_t {0} : ~(~std::uint64_t {0} << size);
    return (dashes & dashes >> 1 & within >> 1) != 0;
#else
    return sheet::hasDoubleDash(std::string_view(at, size));
#endif
}

// How a token may start: 1 as a chord, a bass alone or chords in parentheses may; 2 as an
// annotation may.
constexpr std::array<std::uint8_t, 256> tokenStarts()
{
    std::array<std::uint8_t, 256> starts {};
    for (unsigned c = 'A'; c <= 'H'; ++c)
        starts[c] = 1;
    starts['('] = 1 | 2;
    starts['/'] = 1 | 2;
    for (const char c : std::string_view("|:%.-*~)xXN0123456789"))
        starts[static_cast<unsigned char>(c)] = 2;
    return starts;
}
constexpr auto TokenStarts = tokenStarts();

// Whether a token counts as chord-like in the quick test: it starts with "(", or it is a chord,
// also once a ")" at its end is taken off.
bool isChordLike(std::string_view token)
{
    if (token[0] == '(')
        return true;
    if ((TokenStarts[static_cast<unsigned char>(token[0])] & 1) == 0)
        return false;
    ChordShape shape;
    return parseChord(token, shape)
        || (token.ends_with(')') && parseChord(token.substr(0, token.size() - 1), shape));
}

#if defined(LIRENZA_SSE2)
// Whether the tokens of a line, which start at the bits of starts and end at those of blanks,
// may look like chords: with the first token, which may be a heading, and every token from a "("
// on, which may be in a closing remark, those that start as a chord or an annotation can are more
// than half, and two of them are chord-like (or start with "("). The quick test before a line
// that is left as it is gets read for a note. Out of line: few lines get here, and inlined it
// would crowd the loop that every line runs through.
[[gnu::noinline]] bool mayLookLikeChords(const char *line, std::uint64_t starts,
                                         std::uint64_t blanks)
{
    // Counted before any token is read as a chord: most lines fail here. The first token counts,
    // and so does every token from a "(" on; branch-free, as the first bytes of lyrics follow no
    // pattern.
    bool remark = line[std::countr_zero(starts)] == '(';
    int tokens = 1;
    int candidates = 1;
    for (std::uint64_t rest = starts & (starts - 1); rest != 0; rest &= rest - 1) {
        const char c = line[std::countr_zero(rest)];
        remark |= c == '(';
        candidates += static_cast<int>((TokenStarts[static_cast<unsigned char>(c)] != 0) | remark);
        ++tokens;
    }
    if (2 * candidates <= tokens)
        return false;
    int chords = 0;
    for (; starts != 0 && chords < 2; starts &= starts - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(starts));
        const auto end =
            static_cast<std::size_t>(std::countr_zero(blanks & (~std::uint64_t {0} << at)));
        chords += isChordLike(std::string_view(line + at, end - at));
    }
    return chords >= 2;
}

// Whether the first token [start, tokenEnd) of a line within the 64 bytes at line starts or ends
// a parenthesis: a first token that does not start a chord line is chord-like only then.
inline bool firstInParentheses(const char *line, std::size_t start, std::size_t tokenEnd)
{
    // "% 64" keeps the read within the window for an empty line; its answer is not used there.
    return (line[start] == '(') | (line[(tokenEnd - 1) % 64] == ')');
}

// The same for a line within the 64 bytes at line, read only when two of its tokens may start
// chords, which few lines that are left as they are do. Branch-free up to that answer, which is
// nearly always no: a branch on whether a later token starts with a capital would be mispredicted
// on about one lyric line in three.
inline bool mayLookLikeChordsAt(const char *line, std::uint64_t blanks, bool firstMayBeChordLike)
{
    const std::uint64_t starts = ~blanks & (blanks << 1 | 1);
    const std::uint64_t later = chordStartsAt(line) & starts & (starts - 1);
    // later with two bits, or with one and a first token that may be chord-like.
    const std::uint64_t enough =
        later & ((later & (later - 1)) | (std::uint64_t {0} - firstMayBeChordLike));
    return enough != 0 && mayLookLikeChords(line, starts, blanks);
}
#endif

// The same for content of any length, its first "." read as a blank.
bool mayLookLikeChords(std::string_view content)
{
    int tokens = 0;
    int chords = 0;
    int candidates = 0;
    bool remark = false;
    for (std::size_t at = !content.empty() && content[0] == '.' ? 1 : 0; at < content.size();) {
        if (sheet::isTokenBlank(content[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < content.size() && !sheet::isTokenBlank(content[end]))
            ++end;
        const char c = content[at];
        remark = remark || c == '(';
        candidates += tokens == 0 || TokenStarts[static_cast<unsigned char>(c)] != 0 || remark;
        ++tokens;
        chords += isChordLike(content.substr(at, end - at));
        at = end;
    }
    return chords >= 2 && 2 * candidates > tokens;
}

// The UTF-8 continuation bytes in text, which take no column.
std::ptrdiff_t continuationBytes(std::string_view text)
{
    std::ptrdiff_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    return count;
}

// A root written with "♯" or "♭" in the "#" or "b" that the tables read.
inline unsigned char accidentalOf(std::string_view root)
{
    if (root.size() < 2)
        return 0;
    return root.size() == 2 ? static_cast<unsigned char>(root[1]) : root[3] == '\xAF' ? '#' : 'b';
}

// A root as a name that TransposeRoot reads.
std::string plainRoot(std::string_view root)
{
    std::string name(1, root[0]);
    if (const unsigned char accidental = accidentalOf(root); accidental != 0)
        name += static_cast<char>(accidental);
    return name;
}

} // namespace

class SheetTransposer::Pass
{
public:
    explicit Pass(const SheetOptions &options)
        : m_options(options)
        , m_sharps(spelledWith(options.Transpose, true))
        , m_flats(spelledWith(options.Transpose, false))
        , m_keep(RootTable::KeepRoots {})
        , m_tablesFor(options.Transpose)
    {
        startFile();
    }

    void feed(std::string_view piece, std::string &out);
    void finish(std::string &out);
    std::size_t heldBytes() const { return m_line.size() + m_bracket.size(); }
    bool spellingDecided() const { return m_table != nullptr; }
    void takeSpelling(const Pass &other);
    Mark mark() const { return {m_lines, static_cast<int>(m_block)}; }
    void resumeAt(const Mark &mark)
    {
        m_lines = mark.Lines;
        m_block = static_cast<sheet::Block>(mark.Block);
    }
    std::vector<SheetNote> takeNotes() { return std::exchange(m_notes, {}); }

private:
    void startFile();
    const char *continueHeldLine(std::string_view piece, Output &output);
    template<bool Warn>
    const char *wholeLines(const char *at, const char *end, Output &output);
    const char *blockLines(const char *at, const char *end, Output &output);
    void holdRest(std::string_view rest, Output &output);
    void writeLine(std::string_view line, bool ended, const char *readable, bool mayBeChords,
                   Output &output);
    bool writeOtherLine(std::string_view line, std::string_view content, Output &output);
    void noteChordsLeft(std::string_view content);
    bool writeChordLine(std::string_view content, const sheet::BlankMap &blanks,
                        const char *readable, Output &output);
    char *writeChordsInParentheses(std::string_view token, char *to, const char *readable);
    bool writeKeyDirective(std::string_view content, Output &output);
    bool brackets(std::string_view text, bool lineEnds, Output &output);
    void longLinePart(std::string_view text, bool lineEnds, Output &output);
    void closeHeldBracket(Output &output);
    void writeChord(std::string_view chord, const ChordShape &shape, Output &output);
    // Inlined: a chord line calls these for every chord, where a call costs as much as the work.
    [[gnu::always_inline]] char *writeChord(std::string_view chord, const ChordShape &shape,
                                            char *to, const char *readable);
    [[gnu::always_inline]] char *writeRoot(std::string_view root, char *to) const;
    [[gnu::noinline]] char *writeChordInKind(std::string_view chord, const ChordShape &shape,
                                             char *to, const char *readable);
    [[gnu::noinline]] void decideSpelling(std::string_view chord, const ChordShape &shape);
    void useTablesFor(const TransposeOptions &options);

    SheetOptions m_options;
    RootTable m_sharps;
    RootTable m_flats;
    RootTable m_keep;
    // The options that m_sharps and m_flats are built for: a file moved to a key has its own.
    TransposeOptions m_tablesFor;
    // The spelling of the file's chords; none until key spelling or a key to move to has seen
    // the first chord. m_keep for a file whose key does not fit the one asked for.
    const RootTable *m_table = nullptr;
    // The key that the first chord named, as it is written.
    std::string m_songKey;
    // The start of a line that may still be a chord line or a key directive.
    std::string m_line;
    // Within a line too long for that: an open "[" and what followed it.
    std::string m_bracket;
    bool m_longLine = false;
    sheet::Block m_block = sheet::Block::None;
    std::size_t m_lines = 0;
    std::vector<SheetNote> m_notes;
    std::vector<std::size_t> m_partEnds;
};

void SheetTransposer::Pass::startFile()
{
    m_table = m_options.KeySpelling || m_options.ToKey ? nullptr
        : m_options.Transpose.UseSharps                ? &m_sharps
                                                       : &m_flats;
    m_line.clear();
    m_bracket.clear();
    m_longLine = false;
    m_block = sheet::Block::None;
    m_lines = 0;
}

void SheetTransposer::Pass::useTablesFor(const TransposeOptions &options)
{
    if (options.Up == m_tablesFor.Up && options.Semitones == m_tablesFor.Semitones)
        return;
    m_sharps = RootTable(spelledWith(options, true));
    m_flats = RootTable(spelledWith(options, false));
    m_tablesFor = options;
}

void SheetTransposer::Pass::takeSpelling(const Pass &other)
{
    useTablesFor(other.m_tablesFor);
    m_table = other.m_table == &other.m_sharps ? &m_sharps
        : other.m_table == &other.m_flats      ? &m_flats
        : other.m_table == &other.m_keep       ? &m_keep
                                               : nullptr;
}

void SheetTransposer::Pass::feed(std::string_view piece, std::string &out)
{
    Output output(out);
    const char *at = piece.data();
    const char *const end = at + piece.size();
    if (m_longLine || !m_line.empty())
        at = continueHeldLine(piece, output);
    // Notes need a look at lines that are left as they are; without them that look is not built.
    at = m_options.Warn ? wholeLines<true>(at, end, output) : wholeLines<false>(at, end, output);
    if (at != end)
        holdRest(std::string_view(at, static_cast<std::size_t>(end - at)), output);
}

void SheetTransposer::Pass::finish(std::string &out)
{
    {
        Output output(out);
        if (m_longLine) {
            output.append(m_bracket);
        } else if (!m_line.empty()) {
            writeLine(m_line, false, m_line.data() + m_line.size(), sheet::mayBeChordLine(m_line),
                      output);
        }
    }
    if (m_table == &m_keep)
        m_notes.push_back({SheetNote::Kind::KeyMismatch, m_lines + 1, m_songKey});
    startFile();
}

// Goes on with the line that the last piece left open; returns where the piece's next line
// starts, or its end.
const char *SheetTransposer::Pass::continueHeldLine(std::string_view piece, Output &output)
{
    const char *const lf = findLineEnd(piece.data(), piece.data() + piece.size());
    const bool ends = lf != piece.data() + piece.size();
    const std::string_view part = piece.substr(0, static_cast<std::size_t>(lf - piece.data()));
    if (m_longLine) {
        longLinePart(part, ends, output);
    } else if (m_line.size() + part.size() > HeldBytesLimit) {
        m_longLine = true;
        longLinePart(m_line, false, output);
        m_line.clear();
        longLinePart(part, ends, output);
    } else {
        m_line.append(part);
        if (!ends)
            return lf;
        const std::string_view content = contentOf(m_line, true);
        writeLine(m_line, true, m_line.data() + m_line.size(), sheet::mayBeChordLine(content),
                  output);
        m_line.clear();
    }
    if (!ends)
        return lf;
    output.put('\n');
    m_longLine = false;
    ++m_lines;
    return lf + 1;
}

// Rewrites the lines that end within [at, end), copying unchanged lines in runs; returns where
// the unfinished last line starts.
template<bool Warn>
const char *SheetTransposer::Pass::wholeLines(const char *at, const char *end, Output &output)
{
    const char *unwritten = at;
    const auto flush = [&] {
        output.commit(copyRun(output.room(static_cast<std::size_t>(at - unwritten) + Slack),
                              unwritten, at, end));
    };
    // Kept in registers: the writes through the output could alias the members.
    std::size_t lines = m_lines;
    bool inBlock = m_block != sheet::Block::None;
    while (at != end) {
        if (inBlock) [[unlikely]] {
            flush();
            m_lines = lines;
            at = unwritten = blockLines(at, end, output);
            lines = m_lines;
            inBlock = m_block != sheet::Block::None;
            if (inBlock)
                break;
            continue;
        }
#if defined(LIRENZA_SSE2)
        // Most lines end within 64 bytes: one look at those tells the line's end, its brackets
        // and its first token.
        if (end - at >= 64) {
            const Window window = windowAt(at);
            if (window.lineEnds != 0) {
                const auto length = static_cast<std::size_t>(std::countr_zero(window.lineEnds));
                const std::string_view line(at, length);
                const std::string_view content = contentOf(line, true);
                const std::uint64_t past = ~std::uint64_t {0} << content.size();
                std::uint64_t blanks = window.blanks | past;
                // A "." that starts the line reads as a blank.
                if (at[0] == '.') [[unlikely]]
                    blanks |= 1;
                const auto start = static_cast<std::size_t>(std::countr_zero(~blanks | past));
                const auto tokenEnd = static_cast<std::size_t>(
                    std::countr_zero(blanks & (~std::uint64_t {0} << start)));
                const bool chordStart = start < content.size()
                    && sheet::mayStartChordLine(slice(content, start, tokenEnd - start));
                const bool hasBracket = (window.brackets & ~(~std::uint64_t {0} << length)) != 0;
                // Asked once at most, and only of a line that is left as it is.
                bool looks = false;
                if (chordStart || hasBracket || (start < content.size() && at[start] == '{')
                    || (Warn
                        && (looks = mayLookLikeChordsAt(
                                at, blanks, firstInParentheses(at, start, tokenEnd))))) {
                    flush();
                    m_lines = lines;
                    if (chordStart && !hasDoubleDash(at, content.size())
                        && writeChordLine(content,
                                          sheet::BlankMap(content.size(), blanks, window.others),
                                          end, output))
                        output.append(line.substr(content.size()));
                    else if (writeOtherLine(line, content, output) && Warn
                             && (looks
                                 || mayLookLikeChordsAt(
                                     at, blanks,
                                     chordStart || firstInParentheses(at, start, tokenEnd))))
                        noteChordsLeft(content);
                    output.put('\n');
                    unwritten = at + length + 1;
                    inBlock = m_block != sheet::Block::None;
                }
                ++lines;
                at += length + 1;
                continue;
            }
        }
#endif
        const char *lf = findLineEndOrBracket(at, end);
        const bool hasBracket = lf != end && *lf == '[';
        if (hasBracket)
            lf = findLineEnd(lf, end);
        if (lf == end)
            break;
        const std::string_view line(at, static_cast<std::size_t>(lf - at));
        const std::string_view content = contentOf(line, true);
        const bool mayBeChords = sheet::mayBeChordLine(content);
        if (hasBracket || mayBeChords || sheet::startsWithBrace(content)
            || (Warn && content.size() <= MaxChordLine && mayLookLikeChords(content))) {
            flush();
            m_lines = lines;
            writeLine(line, true, end, mayBeChords, output);
            output.put('\n');
            unwritten = lf + 1;
            inBlock = m_block != sheet::Block::None;
        }
        ++lines;
        at = lf + 1;
    }
    m_lines = lines;
    flush();
    return at;
}

// Copies the lines of a block that end within [at, end) up to the line that ends the block;
// returns where the next line starts.
const char *SheetTransposer::Pass::blockLines(const char *at, const char *end, Output &output)
{
    const char *const from = at;
    while (m_block != sheet::Block::None) {
        const char *const lf = findLineEnd(at, end);
        if (lf == end)
            break;
        const std::string_view content =
            contentOf(std::string_view(at, static_cast<std::size_t>(lf - at)), true);
        if (sheet::startsWithBrace(content) && sheet::endsBlock(content, m_block))
            m_block = sheet::Block::None;
        ++m_lines;
        at = lf + 1;
    }
    output.append(std::string_view(from, static_cast<std::size_t>(at - from)));
    return at;
}

void SheetTransposer::Pass::holdRest(std::string_view rest, Output &output)
{
    if (rest.size() <= HeldBytesLimit) {
        m_line.assign(rest);
        return;
    }
    m_longLine = true;
    longLinePart(rest, false, output);
}

// Writes a whole line without its LF; ended says whether an LF followed it. The bytes up to
// readable may be read past the line. mayBeChords: the line passed the quick look at its first
// token, the one place where that is decided.
void SheetTransposer::Pass::writeLine(std::string_view line, bool ended, const char *readable,
                                      bool mayBeChords, Output &output)
{
    const std::string_view content = contentOf(line, ended);
    if (m_block != sheet::Block::None) {
        if (sheet::endsBlock(content, m_block))
            m_block = sheet::Block::None;
        output.append(line);
        return;
    }
    if (mayBeChords && !sheet::hasDoubleDash(content)
        && writeChordLine(content, sheet::BlankMap(content, readable), readable, output)) {
        output.append(line.substr(content.size()));
        return;
    }
    if (writeOtherLine(line, content, output) && m_options.Warn && content.size() <= MaxChordLine
        && mayLookLikeChords(content))
        noteChordsLeft(content);
}

// A line that is no chord line: the start of a block, a key directive, or a line with bracket
// chords or none. Returns whether it was copied as it stands.
bool SheetTransposer::Pass::writeOtherLine(std::string_view line, std::string_view content,
                                           Output &output)
{
    if (sheet::startsWithBrace(content)) {
        if (const sheet::Block block = sheet::blockOpenedBy(content); block != sheet::Block::None) {
            m_block = block;
            output.append(line);
            return false;
        }
        if (writeKeyDirective(content, output)) {
            output.append(line.substr(content.size()));
            return false;
        }
    }
    return !brackets(line, true, output);
}

// With --warn, for a line left as it is that may look like chords: the note, when it does.
void SheetTransposer::Pass::noteChordsLeft(std::string_view content)
{
    const std::string_view token = sheet::chordsLeft(content);
    if (!token.empty())
        m_notes.push_back({SheetNote::Kind::ChordsLeft, m_lines + 1, std::string(token)});
}

// Writes content as a chord line and returns true, or returns false, having written nothing,
// when it is not one. Every chord moves; a token after a gap of spaces starts at its old column
// while a space stays before it, else one space after the token before it. Other gaps are copied.
bool SheetTransposer::Pass::writeChordLine(std::string_view content, const sheet::BlankMap &blanks,
                                           const char *readable, Output &output)
{
    const RootTable *const spelling = m_table;
    // Each chord grows by at most three bytes and a token is followed by at least one blank,
    // or is a chord of at least four bytes when it grows by more than one; short copies write
    // whole registers past their end.
    char *const begin = output.room(2 * content.size() + 2 + Slack);
    char *to = begin;
    // Continuation bytes written on the line so far less those read: roots written with "♯" or
    // "♭" may change their count, and columns count characters.
    std::ptrdiff_t extraBytes = 0;
    std::size_t start = blanks.nextToken(0);
    to = copyShort(to, slice(content, 0, start), readable);
    bool anyChord = false;
    for (bool first = true; start < content.size(); first = false) {
        const std::size_t end = blanks.tokenEnd(start);
        const std::string_view token = slice(content, start, end - start);
        // Only a heading ending in ":" can be "Tuning:" and otherwise pass.
        if (first && token.back() == ':' && sheet::startsWithTuning(token))
            return false;
        ChordShape shape;
        const sheet::TokenKind kind = sheet::parseChord(token, shape)
            ? sheet::TokenKind::Chord
            : sheet::kindOfToken(token, first, shape);
        if (token[0] == '(' && anyChord && kind != sheet::TokenKind::ChordsInParentheses
            && sheet::isClosingRemark(content.substr(start))) {
            // A closing remark: the rest of the line as it stands.
            to = copyRun(to, content.data() + start, content.data() + content.size(), readable);
            break;
        }
        switch (kind) {
        case sheet::TokenKind::Chord:
            if (shape.unusual()) [[unlikely]] {
                char *const written = writeChordInKind(token, shape, to, readable);
                extraBytes += continuationBytes({to, static_cast<std::size_t>(written - to)})
                    - continuationBytes(token);
                to = written;
            } else {
                to = writeChord(token, shape, to, readable);
            }
            anyChord = true;
            break;
        case sheet::TokenKind::ChordsInParentheses: {
            char *const written = to;
            to = writeChordsInParentheses(token, to, readable);
            extraBytes += continuationBytes({written, static_cast<std::size_t>(to - written)})
                - continuationBytes(token);
            anyChord = true;
            break;
        }
        case sheet::TokenKind::Annotation:
            to = copyShort(to, token, readable);
            break;
        case sheet::TokenKind::Other:
            m_table = spelling;
            return false;
        }

        start = blanks.nextToken(end);
        if (start < content.size() && blanks.onlySpaces(end, start)) {
            const auto column = static_cast<std::size_t>(to - begin - extraBytes);
            to = spaces(to, start > column ? start - column : 1);
        } else {
            to = copyShort(to, slice(content, end, start - end), readable);
        }
    }
    if (!anyChord) {
        m_table = spelling;
        return false;
    }
    output.commit(to);
    return true;
}

// Each part "(" chord ")" of the token with its chord moved.
char *SheetTransposer::Pass::writeChordsInParentheses(std::string_view token, char *to,
                                                      const char *readable)
{
    ChordShape shape;
    if (sheet::parseChord(slice(token, 1, token.size() - 2), shape)) {
        *to++ = '(';
        to = writeChord(slice(token, 1, token.size() - 2), shape, to, readable);
        *to++ = ')';
        return to;
    }
    sheet::cutChordsInParentheses(token, m_partEnds);
    std::size_t from = 0;
    for (const std::size_t end : m_partEnds) {
        const std::string_view chord = slice(token, from + 1, end - from - 2);
        sheet::parseChord(chord, shape);
        *to++ = '(';
        to = writeChord(chord, shape, to, readable);
        *to++ = ')';
        from = end;
    }
    return to;
}

bool SheetTransposer::Pass::writeKeyDirective(std::string_view content, Output &output)
{
    sheet::KeyDirective directive;
    if (!sheet::findKeyDirective(content, directive))
        return false;
    output.append(content.substr(0, directive.chordStart));
    writeChord(content.substr(directive.chordStart, directive.chordSize), directive.shape, output);
    output.append(content.substr(directive.chordStart + directive.chordSize));
    return true;
}

// Copies text with its bracket chords moved and returns whether any moved. When the line goes
// on past text, an open bracket at its end is held back.
bool SheetTransposer::Pass::brackets(std::string_view text, bool lineEnds, Output &output)
{
    bool moved = false;
    std::size_t copied = 0;
    std::size_t at = 0;
    while (const auto *const found =
               static_cast<const char *>(std::memchr(text.data() + at, '[', text.size() - at))) {
        const auto open = static_cast<std::size_t>(found - text.data());
        const std::size_t scanEnd = std::min(text.size(), open + MaxBracket + 2);
        std::size_t close = open + 1;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            const std::string_view chord = text.substr(open + 1, close - open - 1);
            ChordShape shape;
            if (parseChord(chord, shape)) {
                output.append(text.substr(copied, open + 1 - copied));
                writeChord(chord, shape, output);
                copied = close;
                moved = true;
            } else if (chord.size() > 2 && chord.front() == '(' && chord.back() == ')'
                       && parseChord(chord.substr(1, chord.size() - 2), shape)) {
                output.append(text.substr(copied, open + 2 - copied));
                writeChord(chord.substr(1, chord.size() - 2), shape, output);
                copied = close - 1;
                moved = true;
            }
            at = close + 1;
        } else if (close == text.size() && !lineEnds && close - open - 1 <= MaxBracket) {
            output.append(text.substr(copied, open - copied));
            m_bracket.assign(text.substr(open));
            return moved;
        } else {
            at = close;
        }
    }
    output.append(text.substr(copied));
    return moved;
}

// A part of a line too long to be a chord line: only its brackets count, and in a block
// nothing.
void SheetTransposer::Pass::longLinePart(std::string_view text, bool lineEnds, Output &output)
{
    if (m_block != sheet::Block::None) {
        output.append(text);
        return;
    }
    if (!m_bracket.empty()) {
        const std::size_t room = MaxBracket - (m_bracket.size() - 1);
        const std::size_t scanEnd = std::min(room + 1, text.size());
        std::size_t close = 0;
        while (close < scanEnd && text[close] != '[' && text[close] != ']')
            ++close;
        if (close < scanEnd && text[close] == ']') {
            m_bracket.append(text.substr(0, close));
            closeHeldBracket(output);
            text.remove_prefix(close + 1);
        } else if (close == text.size() && text.size() <= room && !lineEnds) {
            m_bracket.append(text);
            return;
        } else {
            output.append(m_bracket);
            output.append(text.substr(0, close));
            m_bracket.clear();
            text.remove_prefix(close);
        }
    }
    brackets(text, lineEnds, output);
}

// m_bracket holds "[" and a content that a "]" has just closed.
void SheetTransposer::Pass::closeHeldBracket(Output &output)
{
    const std::string bracket = m_bracket + ']';
    m_bracket.clear();
    brackets(bracket, true, output);
}

void SheetTransposer::Pass::writeChord(std::string_view chord, const ChordShape &shape,
                                       Output &output)
{
    const char *const readable = chord.data() + chord.size();
    output.commit(writeChord(chord, shape, output.room(chord.size() + 4 + Slack), readable));
}

// Writes the moved chord at to, at most three bytes longer than chord, and returns its end.
inline char *SheetTransposer::Pass::writeChord(std::string_view chord, const ChordShape &shape,
                                               char *to, const char *readable)
{
    if (shape.unusual()) [[unlikely]]
        return writeChordInKind(chord, shape, to, readable);
    if (m_table == nullptr) [[unlikely]]
        decideSpelling(chord, shape);
    const std::string_view root = slice(chord, 0, shape.rootSize);
    const std::string_view suffix = slice(chord, shape.rootSize, shape.suffixEnd - shape.rootSize);
    to = copyShort(writeRoot(root, to), suffix, readable);
    if (shape.bassSize != 0) {
        *to++ = '/';
        to = writeRoot(slice(chord, shape.suffixEnd + 1, shape.bassSize), to);
    }
    return to;
}

// A chord with "♯" or "♭" in its root or bass, whose new notes are written with them, or a bass
// alone.
char *SheetTransposer::Pass::writeChordInKind(std::string_view chord, const ChordShape &shape,
                                              char *to, const char *readable)
{
    if (m_table == nullptr)
        decideSpelling(chord, shape);
    const bool inKind = shape.inKind();
    const auto note = [&](std::string_view root) {
        const RootTable::Name &name =
            m_table->of(static_cast<unsigned char>(root[0]), accidentalOf(root));
        *to++ = name.chars[0];
        if (name.size == 2) {
            if (inKind) {
                const std::string_view sign =
                    name.chars[1] == '#' ? sheet::SharpSign : sheet::FlatSign;
                to = std::copy(sign.begin(), sign.end(), to);
            } else {
                *to++ = name.chars[1];
            }
        }
    };
    if (shape.rootSize != 0)
        note(slice(chord, 0, shape.rootSize));
    to = copyShort(to, slice(chord, shape.rootSize, shape.suffixEnd - shape.rootSize), readable);
    if (shape.bassSize != 0) {
        *to++ = '/';
        note(slice(chord, shape.suffixEnd + 1, shape.bassSize));
    }
    return to;
}

// The first chord of a file that key spelling or a key to move to waits for: its key chooses
// the spelling, and for a key to move to, the interval.
void SheetTransposer::Pass::decideSpelling(std::string_view chord, const ChordShape &shape)
{
    const bool bassAlone = shape.rootSize == 0;
    const std::string_view written =
        bassAlone ? slice(chord, 1, shape.bassSize) : slice(chord, 0, shape.rootSize);
    const std::string note = plainRoot(written);
    const bool minor = !bassAlone
        && sheet::isMinorSuffix(slice(chord, shape.rootSize, shape.suffixEnd - shape.rootSize));
    if (m_options.ToKey) {
        if (minor != m_options.Key.Minor) {
            m_songKey = std::string(written) + (minor ? "m" : "");
            m_table = &m_keep;
            return;
        }
        TransposeOptions toKey = m_options.Transpose;
        toKey.Up = true;
        toKey.Semitones = (m_options.Key.Position - TransposedPosition(note, {true, 0}) + 12) % 12;
        useTablesFor(toKey);
        m_table = m_options.Transpose.UseSharps ? &m_sharps : &m_flats;
        return;
    }
    int key = TransposedPosition(note, m_options.Transpose);
    if (minor)
        key = (key + 2) % 12 + 1;
    m_table = isFlatKey(key) ? &m_flats : &m_sharps;
}

inline char *SheetTransposer::Pass::writeRoot(std::string_view root, char *to) const
{
    const RootTable::Name &name =
        m_table->of(static_cast<unsigned char>(root[0]),
                    root.size() > 1 ? static_cast<unsigned char>(root[1]) : 0);
    std::memcpy(to, name.chars.data(), 2);
    return to + name.size;
}

SheetTransposer::SheetTransposer(const SheetOptions &options)
    : m_pass(std::make_unique<Pass>(options))
{ }

SheetTransposer::~SheetTransposer() = default;

void SheetTransposer::feed(std::string_view piece, std::string &out)
{
    m_pass->feed(piece, out);
}

void SheetTransposer::finish(std::string &out)
{
    m_pass->finish(out);
}

std::size_t SheetTransposer::heldBytes() const
{
    return m_pass->heldBytes();
}

bool SheetTransposer::spellingDecided() const
{
    return m_pass->spellingDecided();
}

void SheetTransposer::takeSpelling(const SheetTransposer &other)
{
    m_pass->takeSpelling(*other.m_pass);
}

SheetTransposer::Mark SheetTransposer::mark() const
{
    return m_pass->mark();
}

void SheetTransposer::resumeAt(const Mark &mark)
{
    m_pass->resumeAt(mark);
}

std::vector<SheetNote> SheetTransposer::takeNotes()
{
    return m_pass->takeNotes();
}

std::string TransposeSheet(std::string_view text, const SheetOptions &options)
{
    std::string out;
    // Roots may grow by a byte; most text is copied.
    Output(out).reserve(text.size() + text.size() / 8 + 64);
    SheetTransposer pass(options);
    pass.feed(text, out);
    pass.finish(out);
    return out;
}

bool ParseSheetKey(std::string_view text, SheetKey &key)
{
    if (text.empty() || static_cast<unsigned char>(text[0] - 'A') > 'H' - 'A')
        return false;
    const std::size_t accidental = sheet::accidentalAt(text, 1);
    const std::size_t rootSize = 1 + accidental;
    const std::string_view rest = text.substr(rootSize);
    if (!rest.empty() && rest != "m")
        return false;
    const std::string_view root = text.substr(0, rootSize);
    key.Position = TransposedPosition(plainRoot(root), {true, 0});
    key.Minor = rest == "m";
    if (accidental != 0) {
        key.Flats = accidentalOf(root) == 'b';
    } else {
        // A natural key is spelled as key spelling spells it, a minor one by its relative major.
        key.Flats = isFlatKey(key.Minor ? (key.Position + 2) % 12 + 1 : key.Position);
    }
    return true;
}

} // namespace lirenza
