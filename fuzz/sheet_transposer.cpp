// The chord sheet pass: for any sheet and options, one read gives what the plain reading of the
// rules gives, any split into reads gives the same, and between reads the pass never holds
// more than its bound. The pass on two cores, cutting every read, gives the same too.
#include "parallelsheet.h"
#include "readsplit.h"
#include "sheet.h"
#include "sheetreference.h"
#include "transposeinput.h"

#include <string>

using namespace lirenza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    SheetOptions options;
    options.Transpose = fuzz::takeOptions(input);
    options.KeySpelling = (input.takeByte() & 1) != 0;
    const std::uint8_t lengthCode = input.takeByte();
    const std::vector<std::size_t> lengths = fuzz::takeReadLengths(input);
    const std::string text = fuzz::repeatedText(lengthCode, input.rest());

    const std::string whole = TransposeSheet(text, options);
    FUZZ_CHECK(whole == reference::transposeSheet(text, options));

    const auto bounded = [](const SheetTransposer &pass) {
        FUZZ_CHECK(pass.heldBytes() <= SheetTransposer::HeldBytesLimit);
    };
    SheetTransposer pass(options);
    FUZZ_CHECK(fuzz::feedInReads(pass, text, lengths, bounded) == whole);
    FUZZ_CHECK(pass.heldBytes() == 0);

    // After finish the same pass starts the next file afresh, its spelling undecided.
    FUZZ_CHECK(fuzz::feedInReads(pass, text, {}, bounded) == whole);

    cli::ParallelSheet parallel(options, 1);
    FUZZ_CHECK(fuzz::feedInReads(parallel, text, lengths, [](const cli::ParallelSheet &) {})
               == whole);
    FUZZ_CHECK(fuzz::feedInReads(parallel, text, lengths, [](const cli::ParallelSheet &) {})
               == whole);
    return 0;
}
