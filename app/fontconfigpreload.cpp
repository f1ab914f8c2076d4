#include "fontconfigpreload.h"

#include <fontconfig/fontconfig.h>

namespace lirenza {

// FcInit() makes the configuration fontconfig's current one, which every later call uses.
FontconfigPreload::FontconfigPreload()
    : m_thread([] { FcInit(); })
{ }

FontconfigPreload::~FontconfigPreload()
{
    wait();
}

void FontconfigPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace lirenza
