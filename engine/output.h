// Appending to a string through a raw pointer: the string grows ahead of the writer a block at
// a time, so that the zero fill of new room happens just ahead of the writer, in the cache, and
// takes its true size when the writer goes. Every pass of the engine writes through it.
#pragma once

#include "roottable.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace lirenza {

class Output
{
public:
    explicit Output(std::string &out)
        : m_out(out)
        , m_used(out.size())
    { }
    ~Output() { m_out.resize(m_used); }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    std::size_t size() const { return m_used; }
    // What was written since the output had the given size.
    std::string_view since(std::size_t size) const { return {m_out.data() + size, m_used - size}; }

    // Capacity for size more bytes at once, backed by huge pages where that is large.
    void reserve(std::size_t size)
    {
        if (m_out.capacity() - m_used >= size)
            return;
        m_out.reserve(m_used + size);
        AdviseHugePages(m_out.data() + m_used, m_out.capacity() - m_used);
    }

    // Room for at least size bytes at the end of what is written.
    char *room(std::size_t size)
    {
        if (m_out.size() - m_used < size) [[unlikely]]
            grow(size);
        return m_out.data() + m_used;
    }
    // Takes what was written into room() up to end.
    void commit(const char *end) { m_used = static_cast<std::size_t>(end - m_out.data()); }

    void append(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        m_used += text.size();
    }
    // Puts text before what was written from at on.
    void insert(std::size_t at, std::string_view text)
    {
        char *const data = room(text.size()) - m_used;
        std::memmove(data + at + text.size(), data + at, m_used - at);
        std::memcpy(data + at, text.data(), text.size());
        m_used += text.size();
    }

    // Most gaps are short: those are written as one block of 16 bytes.
    // The same for text with 16 bytes to read at its start, however short it is: a short text
    // goes as one block of 16 bytes, of which the output keeps its own.
    void appendPadded(std::string_view text)
    {
        if (text.size() > 16) {
            append(text);
            return;
        }
        std::memcpy(room(16), text.data(), 16);
        m_used += text.size();
    }

    void fill(std::size_t count, char c)
    {
        char *const to = room(std::max<std::size_t>(count, 16));
        if (count <= 16) {
            char block[16];
            std::memset(block, c, sizeof block);
            std::memcpy(to, block, sizeof block);
        } else {
            std::memset(to, c, count);
        }
        m_used += count;
    }
    void put(char c)
    {
        *room(1) = c;
        ++m_used;
    }

private:
    static constexpr std::size_t Block = 16 * 1024;

    [[gnu::noinline]] void grow(std::size_t size) { m_out.resize(m_used + std::max(size, Block)); }

    std::string &m_out;
    std::size_t m_used;
};

} // namespace lirenza
