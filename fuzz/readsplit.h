// Where a fuzz input cuts its text into the reads of a stream.
#pragma once

#include "fuzzing.h"

#include <string>
#include <string_view>
#include <vector>

namespace lirenza::fuzz {

// A count byte, then that many length bytes. A length byte below 0xF0 is the length itself; the
// sixteen above it stand for 1 KiB to 16 KiB, so that reads also span the engine's blocks and
// the sheet pass's longest chord line.
inline std::vector<std::size_t> takeReadLengths(FuzzInput &input)
{
    std::vector<std::size_t> lengths(input.takeByte());
    for (std::size_t &length : lengths) {
        const std::uint8_t code = input.takeByte();
        length = code < 0xF0 ? code : std::size_t {code - 0xEFu} * 1024;
    }
    return lengths;
}

// Feeds text to the pass in reads of the given lengths and the rest in one last read, calling
// check after each read, then finishes the pass.
template<typename Pass, typename Check>
std::string feedInReads(Pass &pass, std::string_view text, const std::vector<std::size_t> &lengths,
                        Check check)
{
    std::string out;
    for (const std::size_t length : lengths) {
        const std::string_view read = text.substr(0, length);
        text.remove_prefix(read.size());
        pass.feed(read, out);
        check(pass);
    }
    pass.feed(text, out);
    check(pass);
    pass.finish(out);
    return out;
}

} // namespace lirenza::fuzz
