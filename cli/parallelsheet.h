// A chord sheet pass on two processors. Each read is cut at line ends into pieces of whole
// lines; the calling thread takes them from the front and a worker thread from the back, each
// as it comes free, until they meet. The bytes after the read's last line end are left to the
// next read, as one pass leaves them. Pieces that start at a line start share the file's
// spelling and key, so until the file's first chord has decided them where it decides them,
// reads go through one pass whole. They share whether they start inside a block too: the worker
// takes each piece as starting outside one, and the calling thread, which learns where the
// pieces before it ended, does again the rare piece that starts inside. Notes get their line
// numbers the same way. A worker that the system keeps waiting holds nothing up: the calling
// thread takes the pieces it has not begun. The output and the notes are what one
// SheetTransposer gives, byte for byte, for any reads.
#pragma once

#include "sheet.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lirenza::cli {

class ParallelSheet
{
public:
    // About the size of a piece: small enough that both threads end a read together, large
    // enough that taking one costs nothing beside it.
    static constexpr std::size_t DefaultPieceSize = 32 * 1024;

    explicit ParallelSheet(const SheetOptions &options, std::size_t pieceSize = DefaultPieceSize);
    ~ParallelSheet();
    ParallelSheet(const ParallelSheet &) = delete;
    ParallelSheet &operator=(const ParallelSheet &) = delete;

    void feed(std::string_view piece, std::string &out);
    void finish(std::string &out);
    std::vector<SheetNote> takeNotes();

private:
    static constexpr std::size_t MaxPieces = 64;

    static constexpr std::size_t None = ~std::size_t {0};
    enum class End { Front, Back };

    std::size_t cutIntoPieces(std::string_view read);
    std::size_t claim(std::uint32_t round, End end);
    std::uint32_t nextRound(std::uint32_t seen);
    void startRound(std::uint32_t round);
    void work();

    std::size_t m_pieceSize;
    // The calling thread's pass: it holds the file's unfinished line between reads.
    SheetTransposer m_front;
    // The worker's pass, always at a line start.
    SheetTransposer m_back;

    std::vector<std::string_view> m_pieces;
    std::vector<std::string> m_pieceOut;
    // Per piece the worker wrote: where its pass stood after it, and its notes.
    std::vector<SheetTransposer::Mark> m_pieceMarks;
    std::vector<std::vector<SheetNote>> m_pieceNotes;
    // Notes of the file in order, waiting to be taken.
    std::vector<SheetNote> m_notes;
    // Round (high 32 bits), first and end of the pieces not yet taken (16 bits each): one word,
    // so that a worker late for a round can never take a piece of the next.
    std::atomic<std::uint64_t> m_claims {0};

    // Each thread sleeps on a condition checked under m_lock and changed under it only, so no
    // wake-up can fall between the check and the sleep.
    std::mutex m_lock;
    std::condition_variable m_roundStarted;
    std::condition_variable m_pieceWritten;
    // The round that the worker is woken for; a round past every other one stops it. Changed
    // under m_lock, read without it while the worker spins.
    std::atomic<std::uint32_t> m_round {0};
    // Per piece, the round in which the worker wrote it (under m_lock).
    std::vector<std::uint32_t> m_written;
    std::thread m_worker; // started on the first read that is cut
};

} // namespace lirenza::cli
