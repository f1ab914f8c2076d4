// What the engine's tests share: the bridge between QByteArray rows and the engine's strings,
// and the cutting of a text into the pieces a stream reads.
#pragma once

#include <QByteArray>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace lirenza::test {

inline QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string text(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The pieces of text between the cuts, which may come in any order and repeat.
inline std::vector<std::string_view> cutAt(std::string_view text, std::vector<std::size_t> cuts)
{
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        pieces.push_back(text.substr(from, cut - from));
        from = cut;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// Feeds the pieces to a streaming pass, then finishes it.
template<typename Pass>
std::string streamed(Pass &pass, const std::vector<std::string_view> &pieces)
{
    std::string out;
    for (const std::string_view piece : pieces)
        pass.feed(piece, out);
    pass.finish(out);
    return out;
}

} // namespace lirenza::test
