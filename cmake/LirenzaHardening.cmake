# Optimised builds are hardened as Debian builds its own packages: fortified libc calls, the
# stack protector and stack clash protection, control-flow protection on x86-64,
# position-independent executables, and relocations resolved at start-up and then read-only.
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The release configurations, as a list and as a generator expression.
set(LIRENZA_HARDENED_CONFIGS Release RelWithDebInfo MinSizeRel)
string(REPLACE ";" "," release_configs "${LIRENZA_HARDENED_CONFIGS}")
set(LIRENZA_RELEASE "$<CONFIG:${release_configs}>")

add_compile_options("$<${LIRENZA_RELEASE}:-fstack-protector-strong;-fstack-clash-protection>")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options("$<${LIRENZA_RELEASE}:-fcf-protection>")
endif()
add_link_options("$<${LIRENZA_RELEASE}:-Wl,-z,relro,-z,now>")

# AddressSanitizer checks the plain libc calls; their fortified versions would pass it by.
if(LIRENZA_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(LIRENZA_FORTIFY_LEVEL 0)
else()
    set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
    check_cxx_source_compiles([[
#include <cstring>
#if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
#error "no level 3"
#endif
int main() { return 0; }
]] LIRENZA_HAVE_FORTIFY_3)
    unset(CMAKE_REQUIRED_FLAGS)
    if(LIRENZA_HAVE_FORTIFY_3)
        set(LIRENZA_FORTIFY_LEVEL 3)
    else()
        set(LIRENZA_FORTIFY_LEVEL 2)
    endif()
    # The compiler may define its own level already.
    add_compile_options(
        "$<${LIRENZA_RELEASE}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${LIRENZA_FORTIFY_LEVEL}>")
endif()
