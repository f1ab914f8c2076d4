#include "parallelsheet.h"

#include <cstring>
#include <utility>

namespace lirenza::cli {

ParallelSheet::ParallelSheet(const SheetOptions &options, std::size_t minSplit)
    : m_minSplit(minSplit)
    , m_passes {SheetTransposer(options), SheetTransposer(options)}
{ }

ParallelSheet::~ParallelSheet()
{
    if (m_worker.joinable()) {
        m_stopping = true;
        m_jobReady.release();
        m_worker.join();
    }
}

void ParallelSheet::feed(std::string_view piece, std::string &out)
{
    const std::size_t middle = piece.size() / 2;
    const auto *const lf = piece.size() >= m_minSplit && m_front->spellingDecided()
        ? static_cast<const char *>(std::memchr(piece.data() + middle, '\n', piece.size() - middle))
        : nullptr;
    const std::size_t cut = lf != nullptr ? static_cast<std::size_t>(lf - piece.data()) + 1 : 0;
    if (cut == 0 || cut == piece.size()) {
        m_front->feed(piece, out);
        return;
    }

    m_back->takeSpelling(*m_front);
    m_half = piece.substr(cut);
    if (!m_worker.joinable())
        m_worker = std::thread([this] { secondHalves(); });
    m_jobReady.release();
    m_front->feed(piece.substr(0, cut), out);
    m_jobDone.acquire();
    out.append(m_halfOut);
    m_halfOut.clear();
    // The back pass now holds the file's last, unfinished line; the front one has just ended
    // a line.
    std::swap(m_front, m_back);
}

void ParallelSheet::finish(std::string &out)
{
    m_front->finish(out);
    std::string none;
    m_back->finish(none);
}

void ParallelSheet::secondHalves()
{
    for (;;) {
        m_jobReady.acquire();
        if (m_stopping)
            return;
        m_back->feed(m_half, m_halfOut);
        m_jobDone.release();
    }
}

} // namespace lirenza::cli
