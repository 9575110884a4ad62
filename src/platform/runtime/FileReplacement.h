#pragma once
// Replacing a whole file in one step: the new bytes go to a side file of the
// program's own beside it, which is flushed to the disk and then renamed over the
// old name, and the directory is flushed after the rename. A process killed at any
// moment, a full disk or a power loss leaves either the old file, byte for byte,
// or the whole new one, never a mix; and a hard link under the old name keeps the
// file it leads to, since the rename only changes the directory entry.
//
// Where no side file can be made at all (a directory that takes no new file), a
// file the program keeps for itself (the index, a report) is written in place
// instead: `replaceOrWriteInPlace`.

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
    // The new file, open for reading and writing and locked; closed on failure, and
    // after a write in place (the old file is still the one under the name).
    FileDescriptor file;
    int error = 0;                // 0, or the errno of the step that failed
    bool sideFileMade = false;    // false: not even the side file could be made (a directory in its place)
    bool emptiedInPlace = false;  // no side file: the old file was emptied, to be written in place

    bool done() const { return error == 0; }
    // Nothing could take the new bytes: neither a side file nor the old file emptied.
    bool nothingMade() const { return !sideFileMade && !emptiedInPlace; }
};

// Writes `bytes` to the side file of `path` and renames it over `path`. Whatever
// stands under the side file's name (the leftover of a process killed meanwhile,
// or a planted link) goes first; the side file is then created exclusively, never
// through a link, with `mode` when given, and locked before the rename, so nobody
// can open it between. On failure the side file is removed and `path` is as it was.
Replacement replaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode);

// Replaces `path` by `bytes` as replaceFile does, for a file that is the program's
// own (the index, a report). `old` is the file under that name, opened for writing
// without following a link and locked, or closed where there is none; the new file
// gets its mode. Where no side file can be made (a directory that takes no new
// file, a directory under the side file's name), an old regular file with a single
// link is emptied and then written and flushed in place, through `old`; a failure
// while writing it leaves it cut short. An old file with a second name (a hard
// link, whose file would change as well), or no old file at all, is left as it was:
// nothing is written.
Replacement replaceOrWriteInPlace(const std::string& path, const FileDescriptor& old, std::string_view bytes);

// The file a replacement of `path` must replace: the one a symbolic link under
// `path` names, so that the link stays; `path` itself otherwise (also when the link
// leads nowhere).
std::string linkedFilePath(const std::string& path);

}  // namespace griv::runtime
