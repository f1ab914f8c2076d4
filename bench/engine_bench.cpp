// Throughput of the engine on a large chord sheet, whole and in the pieces a stream reads.
#include "chordsheet.h"
#include "transposer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lirenza::TransposeOptions;

constexpr std::size_t SheetSize = 64 * 1024 * 1024;

const std::string &sheet()
{
    static const std::string text = lirenza::bench::makeChordSheet(SheetSize);
    return text;
}

// Chord lines only: the densest text a song book holds.
const std::string &chordLines()
{
    static const std::string text = [] {
        const std::string &all = sheet();
        std::string chords;
        chords.reserve(all.size());
        std::size_t start = 0;
        bool chordLine = true;
        while (start < all.size() && chords.size() < SheetSize / 2) {
            const std::size_t end = std::min(all.find('\n', start), all.size() - 1) + 1;
            if (end - start > 2 && chordLine)
                chords.append(all, start, end - start);
            if (end - start > 2 && all[start] != '\r' && all.compare(start, 5, "Verse") != 0)
                chordLine = !chordLine;
            start = end;
        }
        return chords;
    }();
    return text;
}

TransposeOptions optionsFor(const benchmark::State &state)
{
    TransposeOptions options;
    options.Up = state.range(0) != 0;
    options.Semitones = 5;
    options.UseSharps = state.range(0) != 0;
    options.UseB = state.range(0) != 0;
    return options;
}

void transposeText(benchmark::State &state, const std::string &text)
{
    const TransposeOptions options = optionsFor(state);
    for (auto _ : state) {
        std::string result = lirenza::TransposeText(text, options);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(text.size()));
}

void BM_TransposeText_Sheet(benchmark::State &state)
{
    transposeText(state, sheet());
}
void BM_TransposeText_ChordLines(benchmark::State &state)
{
    transposeText(state, chordLines());
}

// What lirenza-transpose does with each read buffer.
void BM_TextTransposer_Sheet(benchmark::State &state)
{
    const std::string &text = sheet();
    const auto pieceSize = static_cast<std::size_t>(state.range(1));
    std::string out;
    out.reserve(2 * pieceSize + 64);
    lirenza::TextTransposer pass(optionsFor(state));
    for (auto _ : state) {
        for (std::size_t at = 0; at < text.size(); at += pieceSize) {
            pass.feed(std::string_view(text).substr(at, pieceSize), out);
            benchmark::DoNotOptimize(out.data());
            out.clear();
        }
        pass.finish(out);
        out.clear();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(text.size()));
}

// On a shared machine the fastest repetition is the one least disturbed by other work.
double fastest(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

// Argument 0: 1 for up, sharps, B; 0 for down, flats, H.
BENCHMARK(BM_TransposeText_Sheet)
    ->ArgName("up_sharps_b")
    ->Arg(1)
    ->Arg(0)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransposeText_ChordLines)
    ->ArgName("up_sharps_b")
    ->Arg(1)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTransposer_Sheet)
    ->ArgNames({"up_sharps_b", "piece"})
    ->Args({1, 256 * 1024})
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
