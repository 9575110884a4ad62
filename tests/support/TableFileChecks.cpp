/*
 * Checks a table file's bytes against its own header, and runs Python peer scripts that read the
 * table on their own. soundTable reads little-endian fields at fixed offsets. The peer helpers
 * find a suitable interpreter once, then run a script from the peer directory with its error
 * stream merged into the output.
 */
#include "support/TableFileChecks.h"

#include <cstdio>
#include <cstdlib>

namespace griv::testing {
namespace {

// Little-endian 16-bit value at `at`: bytes 0x21 0x01 give 0x0121 = 289. The caller must keep at +
// 1 inside the file.
unsigned word(const std::string& file, size_t at) {
    return static_cast<unsigned char>(file[at]) | static_cast<unsigned>(static_cast<unsigned char>(file[at + 1])) << 8;
}

unsigned doubleWord(const std::string& file, size_t at) { return word(file, at) | word(file, at + 2) << 16; }

std::filesystem::path peerScripts() {
    // GRIV_SOURCE_DIR wins; otherwise the scripts are taken from the peer directory beside this
    // source file's own directory.
    if (const char* source = std::getenv("GRIV_SOURCE_DIR")) return std::filesystem::path(source) / "tests/peer";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "peer";
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    ::pclose(pipe);
    return output;
}

}  // namespace

::testing::AssertionResult soundTable(const std::string& file, unsigned count) {
    if (file.size() < 33) return ::testing::AssertionFailure() << "too short";
    const unsigned header = word(file, 8);
    const unsigned length = word(file, 10);
    if (file[0] != 0x03) return ::testing::AssertionFailure() << "version " << int(file[0]);
    if (doubleWord(file, 4) != count) return ::testing::AssertionFailure() << "header count " << doubleWord(file, 4);
    // The size must be the header plus count records plus one end mark: a header of 97 and 3
    // records of 50 give 248 bytes.
    if (file.size() != header + static_cast<size_t>(length) * count + 1) {
        return ::testing::AssertionFailure() << "size " << file.size();
    }
    if (file.back() != '\x1A') return ::testing::AssertionFailure() << "no end-of-file mark";
    return ::testing::AssertionSuccess();
}

std::string pythonWithPeerModules() {
    // Probed only once per process, and an empty result is cached too, so a missing interpreter
    // costs one probe only.
    static const std::string found = [] {
        for (const char* candidate : {"/usr/bin/python3", "python3"}) {
            const std::string probe = std::string(candidate) + " -c 'import dbfread, dbf' >/dev/null 2>&1";
            if (std::system(probe.c_str()) == 0) return std::string(candidate);
        }
        return std::string();
    }();
    return found;
}

std::string runPeerScript(const std::string& script, const std::string& argument) {
    return run(pythonWithPeerModules() + " " + (peerScripts() / script).string() + " '" + argument + "' 2>&1");
}

std::string readWithDbfread(const std::filesystem::path& table) { return runPeerScript("read_table.py", table.string()); }

}  // namespace griv::testing
