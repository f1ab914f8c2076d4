// Throughput of the engine on a large chord sheet, whole and in the pieces a stream reads: the
// plain pass and the chord sheet pass.
#include "chordsheet.h"
#include "sheet.h"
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

// One call on the whole text, its result a fresh string each time.
template<typename Options>
void transposeWhole(benchmark::State &state, const std::string &text, const Options &options,
                    std::string (*transpose)(std::string_view, const Options &))
{
    for (auto _ : state) {
        std::string result = transpose(text, options);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(text.size()));
}

void transposeText(benchmark::State &state, const std::string &text)
{
    transposeWhole(state, text, optionsFor(state), lirenza::TransposeText);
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
template<typename Pass, typename Options>
void streamPieces(benchmark::State &state, const std::string &text, const Options &options)
{
    const auto pieceSize = static_cast<std::size_t>(state.range(1));
    std::string out;
    out.reserve(2 * pieceSize + 64);
    Pass pass(options);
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

void BM_TextTransposer_Sheet(benchmark::State &state)
{
    streamPieces<lirenza::TextTransposer>(state, sheet(), optionsFor(state));
}

lirenza::SheetOptions sheetOptionsFor(const benchmark::State &state)
{
    lirenza::SheetOptions options;
    options.Transpose = optionsFor(state);
    options.KeySpelling = state.range(0) == 2;
    options.Warn = state.range(0) == 3;
    return options;
}

void transposeSheet(benchmark::State &state, const std::string &text)
{
    transposeWhole(state, text, sheetOptionsFor(state), lirenza::TransposeSheet);
}

void BM_TransposeSheet_Sheet(benchmark::State &state)
{
    transposeSheet(state, sheet());
}
void BM_TransposeSheet_ChordLines(benchmark::State &state)
{
    transposeSheet(state, chordLines());
}

void BM_SheetTransposer_Sheet(benchmark::State &state)
{
    streamPieces<lirenza::SheetTransposer>(state, sheet(), sheetOptionsFor(state));
}

// On a shared machine the fastest repetition is the one least disturbed by other work.
double fastest(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

// Argument 0: 1 for up, sharps, B; 0 for down, flats, H; 2 (sheets only) for up, B, spelling
// by key; 3 (sheets only) for up, sharps, B, with notes of lines that look like chords.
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

BENCHMARK(BM_TransposeSheet_Sheet)
    ->ArgName("options")
    ->Arg(1)
    ->Arg(2)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransposeSheet_ChordLines)
    ->ArgName("options")
    ->Arg(1)
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetTransposer_Sheet)
    ->ArgNames({"options", "piece"})
    ->Args({1, 256 * 1024})
    ->Args({3, 256 * 1024})
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
