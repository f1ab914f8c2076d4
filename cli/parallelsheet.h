// A chord sheet pass on two cores. Each read is cut at the first line end after its middle and
// both halves are transposed at once, the second half by a pass of its own on a worker thread.
// The halves share nothing but the file's spelling, so until key spelling has decided it from
// the file's first chord, reads go through one pass whole. The output is what one
// SheetTransposer gives, byte for byte, for any reads.
#pragma once

#include "sheet.h"

#include <semaphore>
#include <string>
#include <string_view>
#include <thread>

namespace lirenza::cli {

class ParallelSheet
{
public:
    // Reads shorter than this go through one pass: handing half of them over costs more than
    // it saves.
    static constexpr std::size_t DefaultMinSplit = 64 * 1024;

    explicit ParallelSheet(const SheetOptions &options, std::size_t minSplit = DefaultMinSplit);
    ~ParallelSheet();
    ParallelSheet(const ParallelSheet &) = delete;
    ParallelSheet &operator=(const ParallelSheet &) = delete;

    void feed(std::string_view piece, std::string &out);
    void finish(std::string &out);

private:
    void secondHalves();

    std::size_t m_minSplit;
    SheetTransposer m_passes[2];
    // The pass that holds the file's unfinished line; the other one stands at a line start.
    SheetTransposer *m_front = &m_passes[0];
    SheetTransposer *m_back = &m_passes[1];

    // The worker's job: m_back transposes m_half into m_halfOut.
    std::string_view m_half;
    std::string m_halfOut;
    bool m_stopping = false;
    std::binary_semaphore m_jobReady {0};
    std::binary_semaphore m_jobDone {0};
    std::thread m_worker; // started on the first split
};

} // namespace lirenza::cli
