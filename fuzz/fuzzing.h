// What the fuzz targets share: a failed property aborts with its reason, and a reader that
// takes settings and lengths from the front of an input and leaves the rest as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace lirenza::fuzz {

// libFuzzer and the replay driver both report an abort as a fault of the current input.
[[noreturn]] inline void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::lirenza::fuzz::fail(#condition, __FILE__, __LINE__))

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    // 0 once the input is used up.
    std::uint8_t takeByte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

    std::int32_t takeInt32()
    {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8)
            bits |= std::uint32_t {takeByte()} << shift;
        std::int32_t value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::string_view rest()
    {
        const std::string_view text(reinterpret_cast<const char *>(m_data), m_size);
        m_data += m_size;
        m_size = 0;
        return text;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
};

} // namespace lirenza::fuzz
