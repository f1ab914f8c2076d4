// Turns Qt's abort when the window system cannot be reached into one clear line and exit 1.
#pragma once

namespace lirenza {

// While it lives, Qt's messages are held back; a fatal one (Qt found no platform plugin that
// could connect, and would abort with a hint to reinstall) prints one line such as
// "lirenza: cannot connect to a display (DISPLAY is not set)" and ends the program with status
// 1. Created just before the QApplication and released once it stands; the messages held
// back are then passed on as they came.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    void release();
};

} // namespace lirenza
