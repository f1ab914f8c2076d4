// The companion's streaming: whatever the text and however the reads split it, the pieces fed
// to one ChordStream give what one TransposeText call gives for the whole text.
#include "chordstream.h"
#include "transposeinput.h"

#include <string>
#include <vector>

using namespace lirenza;

namespace {

// A length byte below 0xF0 is the length itself; the sixteen above it stand for 1 KiB to
// 16 KiB, so that pieces also span the engine's blocks.
std::size_t pieceLength(std::uint8_t code)
{
    return code < 0xF0 ? code : std::size_t {code - 0xEFu} * 1024;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const TransposeOptions options = fuzz::takeOptions(input);
    const std::uint8_t lengthCode = input.takeByte();
    std::vector<std::size_t> lengths(input.takeByte());
    for (std::size_t &length : lengths)
        length = pieceLength(input.takeByte());
    const std::string_view piece = input.rest();

    const std::string text = fuzz::repeatedText(lengthCode, piece);
    const std::string expected = TransposeText(text, options);

    cli::ChordStream stream(options);
    std::string out;
    std::string_view left = text;
    for (const std::size_t length : lengths) {
        const std::string_view read = left.substr(0, length);
        left.remove_prefix(read.size());
        stream.feed(read, out);
    }
    stream.feed(left, out);
    stream.finish(out);
    FUZZ_CHECK(out == expected);

    // After finish the same stream serves the next file from a clean start.
    out.clear();
    stream.feed(text, out);
    stream.finish(out);
    FUZZ_CHECK(out == expected);
    return 0;
}
