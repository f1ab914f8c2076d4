// The named colours of the program's windows.
#pragma once

#include <QColor>

namespace lirenza::colours {

inline constexpr QColor Grey {128, 128, 128};
inline constexpr QColor Aqua {0, 255, 255};
inline constexpr QColor Black {0, 0, 0};
inline constexpr QColor LinkBlue {0, 0, 255};
inline constexpr QColor CheckGreen {0, 128, 0};

} // namespace lirenza::colours
