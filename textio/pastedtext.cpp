#include "pastedtext.h"

#include <utility>

namespace lirenza {

PastedText pastedText(QString clipboard, const EditorCapacity &capacity)
{
    return insertedText(std::move(clipboard), {}, {}, capacity);
}

PastedText insertedText(QString text, QStringView before, QStringView after,
                        const EditorCapacity &capacity)
{
    const PastedText tooLarge {{}, capacityMessage()};
    // Every UTF-16 unit is at least one byte in UTF-8.
    if (text.size() > capacity.bytes || measureText(text).bytes > capacity.bytes)
        return tooLarge;
    const qsizetype nul = text.indexOf(QChar::Null);
    if (nul >= 0)
        text.truncate(nul);
    if (!capacity.takes(measureJoined({before, text, after})))
        return tooLarge;
    return {std::move(text), {}};
}

qint64 utf8ByteLimit(const EditorCapacity &capacity)
{
    constexpr qint64 Dropped = 4; // a byte order mark and a final NUL
    return capacity.bytes * 3 / 2 + Dropped;
}

} // namespace lirenza
