// TransposeText, with any options, gives what the plain reference walk gives, for every text.
#include "reference.h"
#include "transposeinput.h"

#include <algorithm>
#include <string>

using namespace lirenza;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const TransposeOptions options = fuzz::takeOptions(input);
    const std::uint8_t lengthCode = input.takeByte();
    const std::string_view piece = input.rest();

    // Prefixes of zero to three bytes serve as roots, the empty one included: the piece "C#m7"
    // gives "", "C", "C#" and "C#m".
    for (std::size_t length = 0; length <= std::min<std::size_t>(piece.size(), 3); ++length) {
        const std::string root(piece.substr(0, length));
        FUZZ_CHECK(TransposeRoot(root, options) == reference::transposeRoot(root, options));
    }

    // For a non-empty piece, code 0xF1 repeats it to at least 2048 bytes, while 0xEF takes it
    // once.
    const std::string text = fuzz::repeatedText(lengthCode, piece);
    FUZZ_CHECK(TransposeText(text, options) == reference::transposeText(text, options));
    return 0;
}
