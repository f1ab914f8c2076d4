// The plain pass fed in reads: whatever the text and however the reads split it, the pieces fed
// to one TextTransposer give what one TransposeText call gives for the whole text.
#include "readsplit.h"
#include "transposeinput.h"

#include <string>

using namespace lirenza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const TransposeOptions options = fuzz::takeOptions(input);
    const std::uint8_t lengthCode = input.takeByte();
    const std::vector<std::size_t> lengths = fuzz::takeReadLengths(input);
    const std::string text = fuzz::repeatedText(lengthCode, input.rest());
    const std::string expected = TransposeText(text, options);

    TextTransposer pass(options);
    FUZZ_CHECK(fuzz::feedInReads(pass, text, lengths, [](const TextTransposer &) {}) == expected);

    // After finish the same pass serves the next text from a clean start.
    FUZZ_CHECK(fuzz::feedInReads(pass, text, {}, [](const TextTransposer &) {}) == expected);
    return 0;
}
