// The window's type faces. "Courier New" falls back to a metric-compatible monospace face.
#pragma once

#include <QFont>

namespace lirenza {

QFont courierNew(int pixelSize, bool bold = false);

} // namespace lirenza
