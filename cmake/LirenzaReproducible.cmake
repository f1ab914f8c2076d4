# Two builds of one commit give the same programs and the same package, wherever the tree lies
# and whenever its files were checked out: the binaries name source files relative to the tree,
# their resources carry no file times, and every time stamp in the package is the last commit's.
#
# LIRENZA_SOURCE_DATE_EPOCH: SOURCE_DATE_EPOCH from the environment where a packager sets it,
# else the time of the last commit; empty outside a git checkout.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(LIRENZA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(LIRENZA_SOURCE_DATE_EPOCH "")
    find_package(Git QUIET)
    if(Git_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE LIRENZA_SOURCE_DATE_EPOCH
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
endif()
if(NOT LIRENZA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(STATUS "No commit time found: set SOURCE_DATE_EPOCH for a reproducible package")
    set(LIRENZA_SOURCE_DATE_EPOCH "")
endif()

# Release builds only: debugger and sanitizer reports of a Debug build keep full paths. The
# build folder may lie inside the source tree: its own map comes last, so it wins.
add_compile_options("$<${LIRENZA_RELEASE}:\
-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")

# moc names each header by its place in an include folder, not by a path from the build folder
# back into the source tree, which would differ with the build folder's place.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# rcc stores the modification time of every resource file, which is the time of the checkout.
# One fixed date instead, not the commit's: a new commit then rebuilds nothing.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${CMAKE_COMMAND} -E env QT_RCC_SOURCE_DATE_OVERRIDE=1")
