#pragma once
// Replacing a whole file in one step: the new bytes go to a side file of the
// program's own beside it, which is flushed to the disk and then renamed over the
// old name, and the directory is flushed after the rename. A process killed at any
// moment, a full disk or a power loss leaves either the old file, byte for byte,
// or the whole new one, never a mix; and a hard link under the old name keeps the
// file it leads to, since the rename only changes the directory entry.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/FileDescriptor.h"

namespace griv::runtime {

// fsync, repeated when interrupted: 0, or its errno.
int flushToDisk(int descriptor);

// The side file that a replacement of `path` is written to: "<path>.new".
std::string sideFilePath(const std::string& path);

struct Replacement {
    FileDescriptor file;        // the new file, open for reading and writing and locked; closed on failure
    int error = 0;              // 0, or the errno of the step that failed
    bool sideFileMade = false;  // false: not even the side file could be made (a directory in its place)
};

// Writes `bytes` to the side file of `path` and renames it over `path`. Whatever
// stands under the side file's name (the leftover of a process killed meanwhile,
// or a planted link) goes first; the side file is then created exclusively, never
// through a link, with `mode` when given, and locked before the rename, so nobody
// can open it between. On failure the side file is removed and `path` is as it was.
Replacement replaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode);

// The file a replacement of `path` must replace: the one a symbolic link under
// `path` names, so that the link stays; `path` itself otherwise (also when the link
// leads nowhere).
std::string linkedFilePath(const std::string& path);

}  // namespace griv::runtime
