// Reads fontconfig's configuration and font caches on a second thread while the QApplication
// connects to the window system: the first label the window lays out would otherwise wait
// for it (about 6 ms, most of it parsing the configuration files).
#pragma once

#include <thread>

namespace lirenza {

// Started before the QApplication; wait() before the first text is laid out, so that Qt
// finds fontconfig ready instead of loading a second configuration beside it.
class FontconfigPreload
{
public:
    FontconfigPreload();
    ~FontconfigPreload();
    FontconfigPreload(const FontconfigPreload &) = delete;
    FontconfigPreload &operator=(const FontconfigPreload &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace lirenza
