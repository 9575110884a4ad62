#pragma once
// One kind of file call made to fail on one file, for the console tests: a write
// (pwrite), a cut (ftruncate) or a flush (fsync). The console test program is
// linked with the linker's --wrap for these three calls (CMakeLists.txt), so every
// call in it, the engine's included, goes through the stand-ins in
// FailingFileCalls.cpp. They pass each call on to the system's own, except a call
// of the kind a FailingFileCall names on the file it names: that one fails with
// the errno given and changes nothing. griv itself is linked without them.

#include <filesystem>

namespace griv::testing {

enum class FileCall { Write, Cut, Flush };

class FailingFileCall {
public:
    // The calls of kind `call` on the file now at `path` fail with `error`: only
    // the first one, or with `everyCall` every one while this object lives.
    FailingFileCall(FileCall call, const std::filesystem::path& path, int error, bool everyCall = false);
    ~FailingFileCall();
    FailingFileCall(const FailingFileCall&) = delete;
    FailingFileCall& operator=(const FailingFileCall&) = delete;

    // How many calls were made to fail so far.
    int failed() const;
};

}  // namespace griv::testing
