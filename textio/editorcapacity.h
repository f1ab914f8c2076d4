// The largest text the editor takes. Its cost grows with the characters, with the lines (each
// is a block of its own) and with the length of a line (laid out whole at every change), and a
// line too long is drawn garbled; a text within all three limits loads, transposes (into up to
// twice as many characters), undoes and copies in under 3 s and 512 MiB on a 2-core machine.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <cstdint>
#include <initializer_list>

namespace lirenza {

inline constexpr const char *CapacityMessage =
    QT_TRANSLATE_NOOP("lirenza::EditorCapacity", "Text exceeds memo capacity");

// The message in the user's language.
QString capacityMessage();

// A text as the editor holds it: its UTF-8 bytes with each line break counted as CR LF, its
// lines as a user counts them (a final line break ends the last line, it starts none), and the
// characters (UTF-16 units) of its longest line.
struct TextSize
{
    std::int64_t bytes = 0;
    std::int64_t lines = 0;
    std::int64_t longestLine = 0;
};

struct EditorCapacity
{
    std::int64_t bytes;
    std::int64_t lines;
    std::int64_t lineLength;

    bool takes(const TextSize &size) const
    {
        return size.bytes <= bytes && size.lines <= lines && size.longestLine <= lineLength;
    }
};

inline constexpr EditorCapacity Capacity {8 * 1024 * 1024, 150'000, 64 * 1024};

// CR LF, CR, LF and the paragraph and frame separators each end a line of the editor; a line
// separator starts a new drawn line within it, and counts as a line but not as its end.
TextSize measureText(QStringView text);

// The size of the pieces' text joined in this order, without joining them.
TextSize measureJoined(std::initializer_list<QStringView> pieces);

} // namespace lirenza
