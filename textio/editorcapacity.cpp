#include "editorcapacity.h"

#include "plaintext.h"

#include <QCoreApplication>
#include <algorithm>

namespace lirenza {
namespace {

constexpr char16_t BeginningOfFrame = 0xFDD0;
constexpr char16_t EndOfFrame = 0xFDD1;

// The editor's raw document also ends a line at the start and end of a frame.
bool endsLine(char16_t c)
{
    return c == u'\n' || c == u'\r' || isSeparatorBreak(c) || c == BeginningOfFrame
        || c == EndOfFrame;
}

int utf8Bytes(char16_t c)
{
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (QChar::isSurrogate(c))
        return 2; // four for the pair
    return 3;
}

// Walks a text that may come in pieces; a CR at the end of one piece and an LF at the start of
// the next are one line break.
class Measure
{
public:
    void add(QStringView text)
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (m_afterCr) {
                m_afterCr = false;
                if (c == u'\n')
                    continue;
            }
            if (endsLine(c)) {
                m_size.bytes += 2;
                ++m_size.lines;
                m_size.longestLine = std::max(m_size.longestLine, m_line);
                m_line = 0;
                m_afterCr = c == u'\r';
                continue;
            }
            m_size.bytes += utf8Bytes(c);
            ++m_line;
        }
    }

    TextSize size() const
    {
        TextSize size = m_size;
        size.longestLine = std::max(size.longestLine, m_line);
        // A last line with no break after it.
        if (m_line > 0)
            ++size.lines;
        return size;
    }

private:
    TextSize m_size;
    std::int64_t m_line = 0;
    bool m_afterCr = false;
};

} // namespace

QString capacityMessage()
{
    return QCoreApplication::translate("lirenza::EditorCapacity", CapacityMessage);
}

TextSize measureText(QStringView text)
{
    Measure measure;
    measure.add(text);
    return measure.size();
}

TextSize measureJoined(std::initializer_list<QStringView> pieces)
{
    Measure measure;
    for (const QStringView piece : pieces)
        measure.add(piece);
    return measure.size();
}

} // namespace lirenza
