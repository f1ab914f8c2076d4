#include "parallelsheet.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace lirenza::cli {
namespace {

constexpr std::uint32_t Stop = ~std::uint32_t {0};

// Pieces [front, back) of the round are still to be taken.
constexpr std::uint64_t claimWord(std::uint32_t round, std::size_t front, std::size_t back)
{
    return std::uint64_t {round} << 32 | std::uint64_t {front} << 16 | back;
}

} // namespace

ParallelSheet::ParallelSheet(const SheetOptions &options, std::size_t pieceSize)
    : m_pieceSize(pieceSize > 0 ? pieceSize : 1)
    , m_front(options)
    , m_back(options)
    , m_pieceOut(MaxPieces)
    , m_pieceMarks(MaxPieces)
    , m_pieceNotes(MaxPieces)
    , m_written(MaxPieces)
{
    m_pieces.reserve(MaxPieces);
}

ParallelSheet::~ParallelSheet()
{
    if (m_worker.joinable()) {
        startRound(Stop);
        m_worker.join();
    }
}

// Cuts read into pieces that each end at a line end, and returns where the bytes after the
// last line end start.
std::size_t ParallelSheet::cutIntoPieces(std::string_view read)
{
    m_pieces.clear();
    const void *const lastEnd = ::memrchr(read.data(), '\n', read.size());
    if (lastEnd == nullptr)
        return 0;
    const auto lines =
        static_cast<std::size_t>(static_cast<const char *>(lastEnd) - read.data()) + 1;
    const std::size_t wanted = std::min(MaxPieces, read.size() / m_pieceSize);
    for (std::size_t i = 1, from = 0; from < lines; ++i) {
        std::size_t end = lines;
        if (i < wanted) {
            // The line end at or after the i-th share of the lines; there is one before lines.
            const std::size_t target = std::max(from, lines * i / wanted);
            end = static_cast<std::size_t>(static_cast<const char *>(std::memchr(
                                               read.data() + target, '\n', lines - target))
                                           - read.data())
                + 1;
        }
        m_pieces.push_back(read.substr(from, end - from));
        from = end;
    }
    return lines;
}

void ParallelSheet::feed(std::string_view read, std::string &out)
{
    if (!m_front.spellingDecided() || read.size() < 2 * m_pieceSize) {
        m_front.feed(read, out);
        return;
    }
    const std::size_t rest = cutIntoPieces(read);
    if (m_pieces.size() < 2) {
        m_front.feed(read, out);
        return;
    }

    // The worker sees this round's pieces and spelling through the release of the claims.
    m_back.takeSpelling(m_front);
    const std::uint32_t round = m_round.load(std::memory_order_relaxed) + 1;
    m_claims.store(claimWord(round, 1, m_pieces.size()), std::memory_order_release);
    if (!m_worker.joinable())
        m_worker = std::thread([this] { work(); });
    startRound(round);

    // The first piece goes on with the line that the last read left open. The calling thread
    // takes pieces from the front, straight into out; the worker takes them from the back.
    m_front.feed(m_pieces[0], out);
    for (std::size_t piece; (piece = claim(round, End::Front)) != None;)
        m_front.feed(m_pieces[piece], out);
    const auto firstBack =
        static_cast<std::size_t>(m_claims.load(std::memory_order_acquire) >> 16 & 0xFFFF);
    for (std::size_t i = firstBack; i < m_pieces.size(); ++i) {
        {
            std::unique_lock lock(m_lock);
            m_pieceWritten.wait(lock, [&] { return m_written[i] == round; });
        }
        const SheetTransposer::Mark front = m_front.mark();
        if (front.Block != 0) {
            // The piece starts inside a block, which the worker could not know.
            m_front.feed(m_pieces[i], out);
        } else {
            out += m_pieceOut[i];
            std::vector<SheetNote> notes = m_front.takeNotes();
            m_notes.insert(m_notes.end(), std::make_move_iterator(notes.begin()),
                           std::make_move_iterator(notes.end()));
            for (SheetNote &note : m_pieceNotes[i]) {
                note.Line += front.Lines;
                m_notes.push_back(std::move(note));
            }
            m_front.resumeAt({front.Lines + m_pieceMarks[i].Lines, m_pieceMarks[i].Block});
        }
        m_pieceOut[i].clear();
        m_pieceNotes[i].clear();
    }
    m_front.feed(read.substr(rest), out);
}

// Takes the next piece of the round from the given end, or None when none is left or the round
// is over.
std::size_t ParallelSheet::claim(std::uint32_t round, End end)
{
    std::uint64_t claims = m_claims.load(std::memory_order_acquire);
    std::uint64_t taken = 0;
    std::size_t piece = 0;
    do {
        const std::size_t front = claims >> 16 & 0xFFFF;
        const std::size_t back = claims & 0xFFFF;
        if (claims >> 32 != round || front == back)
            return None;
        piece = end == End::Front ? front : back - 1;
        taken = end == End::Front ? claimWord(round, front + 1, back)
                                  : claimWord(round, front, back - 1);
    } while (!m_claims.compare_exchange_weak(claims, taken, std::memory_order_acq_rel));
    return piece;
}

// The round after seen. With the input at hand the next read comes within microseconds, while
// waking a sleeping thread can take a hundred on a virtual machine: spin a little first.
std::uint32_t ParallelSheet::nextRound(std::uint32_t seen)
{
    for (int spin = 0; spin < 4096; ++spin) {
        const std::uint32_t round = m_round.load(std::memory_order_acquire);
        if (round != seen)
            return round;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::unique_lock lock(m_lock);
    m_roundStarted.wait(lock, [&] { return m_round.load(std::memory_order_relaxed) != seen; });
    return m_round.load(std::memory_order_relaxed);
}

void ParallelSheet::startRound(std::uint32_t round)
{
    {
        const std::lock_guard lock(m_lock);
        m_round.store(round, std::memory_order_release);
    }
    m_roundStarted.notify_one();
}

void ParallelSheet::work()
{
    std::uint32_t seen = 0;
    for (;;) {
        seen = nextRound(seen);
        if (seen == Stop)
            return;
        for (std::size_t piece; (piece = claim(seen, End::Back)) != None;) {
            m_back.resumeAt({});
            m_back.feed(m_pieces[piece], m_pieceOut[piece]);
            m_pieceMarks[piece] = m_back.mark();
            m_pieceNotes[piece] = m_back.takeNotes();
            {
                const std::lock_guard lock(m_lock);
                m_written[piece] = seen;
            }
            m_pieceWritten.notify_one();
        }
    }
}

void ParallelSheet::finish(std::string &out)
{
    // The back pass holds nothing between reads and takes the spelling before each one.
    m_front.finish(out);
}

std::vector<SheetNote> ParallelSheet::takeNotes()
{
    std::vector<SheetNote> notes = m_front.takeNotes();
    if (m_notes.empty())
        return notes;
    m_notes.insert(m_notes.end(), std::make_move_iterator(notes.begin()),
                   std::make_move_iterator(notes.end()));
    return std::exchange(m_notes, {});
}

} // namespace lirenza::cli
