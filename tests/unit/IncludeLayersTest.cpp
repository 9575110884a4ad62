// The layers of src/, read from the #include lines of every file: platform/ knows
// no tournament folder, the table engine stands on itself and the runtime alone,
// the screen and the keyboard on the runtime alone, and no tournament folder
// reaches the terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace griv::testing {
namespace {

// Only a folder's first component is matched against these names, so "results/x" counts as the
// tournament folder "results".
constexpr std::array<std::string_view, 7> kTournamentFolders = {"shell",   "store",     "players", "pairing",
                                                                "results", "standings", "side"};

// For the empty folder of files directly under src/, top is "" and matches no name, so main.cpp is
// never treated as tournament code.
bool isTournamentFolder(const std::string& folder) {
    const std::string top = folder.substr(0, folder.find('/'));
    return std::find(kTournamentFolders.begin(), kTournamentFolders.end(), top) != kTournamentFolders.end();
}

// The '/' check keeps prefixes apart: "platform/tablet" is not within "platform/table", while
// "platform/table/x" and "platform/table" itself are.
bool within(const std::string& folder, std::string_view root) {
    return folder == root || (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
                              folder[root.size()] == '/');
}

// Why an include from a file in `from` of a header in `to` (folders relative to
// src/) breaks the layers; "" when it is allowed.
std::string forbiddenBecause(const std::string& from, const std::string& to) {
    // The rules are tried in order and the first reason found is returned; because any folder
    // within "platform" matches here, this rule binds table/, screen/ and every other platform
    // subfolder too.
    if (within(from, "platform") && isTournamentFolder(to)) return "platform/ includes a tournament folder";
    // From platform/table, an include of "platform" itself fails, since "platform" lies within
    // neither allowed root.
    if (within(from, "platform/table") && !within(to, "platform/table") && !within(to, "platform/runtime")) {
        return "table/ includes more than table/ and runtime/";
    }
    // Screen and keyboard each may include only their own folder and runtime/, so keyboard
    // including screen is refused.
    for (const char* own : {"platform/screen", "platform/keyboard"}) {
        if (within(from, own) && !within(to, own) && !within(to, "platform/runtime")) {
            return std::string(own) + "/ includes more than runtime/";
        }
    }
    if (isTournamentFolder(from) && within(to, "platform/terminal")) return "a tournament folder includes terminal/";
    return "";
}

// Each arrow is allowed exactly when forbiddenBecause returns an empty reason.
TEST(IncludeLayers, TheRulesTellTheArrowsApart) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{{"platform/table", "platform/table", true},
                                           {"platform/table", "platform/runtime", true},
                                           {"platform/table", "platform", false},
                                           {"platform/table", "platform/console", false},
                                           {"platform/screen", "platform/runtime", true},
                                           {"platform/screen", "platform/screen", true},
                                           {"platform/keyboard", "platform/screen", false},
                                           {"platform/dialogs", "platform/table", true},
                                           {"platform/dialogs", "store", false},
                                           {"platform", "shell", false},
                                           {"pairing", "platform/terminal", false},
                                           {"pairing", "platform/table", true},
                                           {"", "platform/terminal", true},  // main.cpp picks the terminal
                                           {"platform/terminal", "platform/console", true}}) {
        EXPECT_EQ(forbiddenBecause(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
    }
}

// GRIV_SOURCE_DIR wins when set; otherwise three parent steps from this file's path
// (tests/unit/IncludeLayersTest.cpp) reach the checkout root before src is added.
std::filesystem::path sourceTree() {
    if (const char* source = std::getenv("GRIV_SOURCE_DIR")) return std::filesystem::path(source) / "src";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src";
}

TEST(IncludeLayers, NoFileUnderSrcIncludesAcrossAForbiddenArrow) {
    const std::filesystem::path root = sourceTree();
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    // Only quoted includes are read, with spaces allowed around '#'; angle-bracket includes such
    // as system headers are never checked, and group 1 is the quoted path.
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> broken;
    int files = 0;
    int tableIncludes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++files;
        // generic_string gives forward slashes, so the folder names compare against the rules on
        // any platform.
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        // A file directly under src/ yields the empty folder "".
        const std::string from = std::filesystem::path(relative).parent_path().generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[1].str();
            // A bare name is a header beside the file itself.
            const std::string to = header.find('/') == std::string::npos
                                       ? from
                                       : std::filesystem::path(header).parent_path().generic_string();
            // Counts every quoted include made from table/ files, so the threshold below can tell
            // that those files were actually read.
            if (within(from, "platform/table")) ++tableIncludes;
            const std::string reason = forbiddenBecause(from, to);
            if (!reason.empty()) broken.push_back(relative + " includes \"" + header + "\": " + reason);
        }
    }
    // A wrong or partial root would find few files and let the empty broken list pass without
    // checking anything.
    EXPECT_GT(files, 100) << "the source tree was not found whole under " << root;
    EXPECT_GT(tableIncludes, 20);
    std::string list;
    for (const std::string& each : broken) list += "\n  " + each;
    // All broken arrows are reported together in one failure, one per line.
    EXPECT_TRUE(broken.empty()) << list;
}

}  // namespace
}  // namespace griv::testing
