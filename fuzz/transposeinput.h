// The options of one transposition, read from the front of a fuzz input.
#pragma once

#include "fuzzing.h"
#include "transposer.h"

#include <string>

namespace lirenza::fuzz {

// Flags byte: bit 0 up, bit 1 sharps, bit 2 B; then the count as one signed byte, or with flag
// bit 3 as four bytes, little-endian, so that every int reaches the engine.
inline TransposeOptions takeOptions(FuzzInput &input)
{
    const std::uint8_t flags = input.takeByte();
    TransposeOptions options;
    options.Up = (flags & 1) != 0;
    options.UseSharps = (flags & 2) != 0;
    options.UseB = (flags & 4) != 0;
    options.Semitones =
        (flags & 8) != 0 ? input.takeInt32() : static_cast<std::int8_t>(input.takeByte());
    return options;
}

// The engine works in blocks of some KiB and strides of 64 bytes. A length code of 0xF0 or more
// repeats the text up to 1 KiB to 16 KiB, which reaches their edges without libFuzzer growing
// inputs that long; any other code takes the text once.
inline std::string repeatedText(std::uint8_t lengthCode, std::string_view text)
{
    std::string whole(text);
    if (lengthCode < 0xF0 || text.empty())
        return whole;
    const std::size_t length = std::size_t {lengthCode - 0xEFu} * 1024;
    while (whole.size() < length)
        whole += text;
    return whole;
}

} // namespace lirenza::fuzz
