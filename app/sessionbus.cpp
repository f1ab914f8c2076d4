#include "sessionbus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lirenza {
namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// libdbus takes $XDG_RUNTIME_DIR/bus as the session bus when it is a socket of this user.
bool hasUserBusSocket()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat status
    {
    };
    const std::string path = std::string(runtime) + "/bus";
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::getuid();
}

} // namespace

void startNoSessionBus()
{
    if (isSet("DBUS_SESSION_BUS_ADDRESS") || hasUserBusSocket())
        return;
    // Not a transport libdbus knows: the connection fails without a launch attempt.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace lirenza
