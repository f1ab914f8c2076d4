// Reopening for reading a file that an O_PATH handle names (Linux).
#pragma once

namespace lirenza {

// Where Linux lists the process's open handles.
inline constexpr char ProcessHandleFolder[] = "/proc/self/fd/";

// Opens the file that `handle` names read-only and non-blocking: through its entry in
// `handleFolder`, so that it is the very file that was checked; where that folder does not
// exist (no /proc mounted), by `path` again, which the caller must check to be the same file.
// Returns the new descriptor, or -1 with errno set.
int reopenForReading(int handle, const char *path, const char *handleFolder = ProcessHandleFolder);

} // namespace lirenza
