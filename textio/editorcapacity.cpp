#include "editorcapacity.h"

#include <QCoreApplication>
#include <algorithm>

namespace lirenza {
namespace {

constexpr char16_t BeginningOfFrame = 0xFDD0;
constexpr char16_t EndOfFrame = 0xFDD1;

bool endsLine(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == BeginningOfFrame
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

} // namespace

QString capacityMessage()
{
    return QCoreApplication::translate("lirenza::EditorCapacity", CapacityMessage);
}

TextSize measureText(QStringView text)
{
    TextSize size;
    size.lines = 1;
    std::int64_t line = 0;
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = text[i].unicode();
        if (endsLine(c)) {
            if (c == u'\r' && i + 1 < count && text[i + 1] == u'\n')
                ++i;
            size.bytes += 2;
            ++size.lines;
            size.longestLine = std::max(size.longestLine, line);
            line = 0;
            continue;
        }
        if (c == QChar::LineSeparator)
            ++size.lines;
        size.bytes += utf8Bytes(c);
        ++line;
    }
    size.longestLine = std::max(size.longestLine, line);
    return size;
}

} // namespace lirenza
