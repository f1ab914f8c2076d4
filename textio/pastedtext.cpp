#include "pastedtext.h"

#include <utility>

namespace lirenza {

PastedText pastedText(QString clipboard, const EditorCapacity &capacity)
{
    const QString tooLarge = capacityMessage();
    TextSize size = measureText(clipboard);
    if (size.bytes > capacity.bytes)
        return {{}, tooLarge};
    const qsizetype nul = clipboard.indexOf(QChar::Null);
    if (nul >= 0) {
        clipboard.truncate(nul);
        size = measureText(clipboard);
    }
    if (!capacity.takes(size))
        return {{}, tooLarge};
    return {std::move(clipboard), {}};
}

} // namespace lirenza
