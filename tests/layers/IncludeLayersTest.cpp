// The layers of src/, read from the #include lines of every file and checked
// against the layer list of the README: each folder includes only itself and the
// folders listed for it, the operation folders never include one another, and the
// ncurses and terminfo headers are included only under platform/terminal/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace griv::testing {
namespace {

using Folders = std::set<std::string>;

// Everything of platform/ that the tournament folders may use: all of it but the terminal.
const Folders kPlatformUnderTheTournament = {"platform",        "platform/console", "platform/screen",
                                             "platform/keyboard", "platform/dialogs", "platform/table",
                                             "platform/runtime"};

// Takes the first set by value, so the caller's set is left as it was; the union comes back, and a
// folder named in both sets appears once.
Folders joined(Folders folders, const Folders& more) {
    folders.insert(more.begin(), more.end());
    return folders;
}

// The README's layer list: each folder of src/ ("" is src/ itself, main.cpp) and the
// folders it may include besides itself.
const std::map<std::string, Folders>& layerList() {
    // The five operation folders all share this one set, and it names none of them, so no
    // operation folder may include another. The set is static, built on the first call, and made
    // before `layers` because `layers` is built from it.
    static const Folders operationMayInclude = joined({"notices", "store"}, kPlatformUnderTheTournament);
    // Keys are folder paths relative to src/, and "" is src/ itself. A folder never lists itself:
    // `forbiddenBecause` allows an include within the same folder on its own check.
    static const std::map<std::string, Folders> layers = {
        {"", joined({"shell", "platform/terminal"}, kPlatformUnderTheTournament)},
        {"shell", joined({"players", "pairing", "results", "standings", "side"}, operationMayInclude)},
        {"players", operationMayInclude},
        {"pairing", operationMayInclude},
        {"results", operationMayInclude},
        {"standings", operationMayInclude},
        {"side", operationMayInclude},
        {"notices", kPlatformUnderTheTournament},
        {"store", {"platform", "platform/table", "platform/runtime"}},
        {"platform", {"platform/console", "platform/table", "platform/runtime"}},
        {"platform/dialogs",
         {"platform", "platform/console", "platform/screen", "platform/keyboard", "platform/table",
          "platform/runtime"}},
        {"platform/terminal", {"platform/console", "platform/screen", "platform/keyboard", "platform/runtime"}},
        {"platform/console", {"platform/screen", "platform/keyboard", "platform/runtime"}},
        {"platform/table", {"platform/runtime"}},
        {"platform/screen", {"platform/runtime"}},
        {"platform/keyboard", {"platform/runtime"}},
        {"platform/runtime", {}},
    };
    // Returns a reference to the static map, which is built once and shared by every later lookup.
    return layers;
}

// Why an include from a file in `from` of a header in `to` (folders relative to
// src/) breaks the layers; "" when it is allowed.
std::string forbiddenBecause(const std::string& from, const std::string& to) {
    // The source folder is looked up first, so a file in a folder outside the list is reported as
    // that, whatever header it includes.
    const auto layer = layerList().find(from);
    if (layer == layerList().end()) return "src/" + from + " is not in the layer list";
    // A header in the file's own folder is always allowed once that folder is listed. For example,
    // platform/table -> platform/table passes here although platform/table's set holds only
    // platform/runtime.
    if (to == from || layer->second.count(to) > 0) return "";
    // A target folder outside the list gets its own reason. For example, players -> tournament
    // gives "src/tournament is not in the layer list" rather than a forbidden-arrow message.
    if (layerList().count(to) == 0) return "src/" + to + " is not in the layer list";
    // src/ itself is named "main", with no slash. For example, "" -> players gives "main may not
    // include players/", and shell -> platform/terminal gives "shell/ may not include
    // platform/terminal/".
    return (from.empty() ? std::string("main") : from + "/") + " may not include " + to + "/";
}

// Why a library header (an include in <...>) from a file in `from` breaks the
// layers; "" when it is allowed. Only the terminal layer knows the terminal library.
std::string libraryForbiddenBecause(const std::string& from, const std::string& header) {
    // The pattern is compiled once and must match the whole header name. It covers curses.h,
    // ncurses.h and cursesw.h, the ncurses/ and ncursesw/ folders, the terminfo headers and the
    // panel, menu and form headers. termios.h does not match, so any layer may include it.
    static const std::regex terminalLibrary(
        R"(^(n?cursesw?/.*|n?curses(w|_dll)?\.h|cursesw?\.h|term\.h|termcap\.h|term_entry\.h|tic\.h|unctrl\.h|)"
        R"(panel\.h|menu\.h|form\.h|eti\.h)$)");
    // A header outside the pattern is allowed in every folder; a header that matches it is allowed
    // only in platform/terminal.
    if (!std::regex_match(header, terminalLibrary) || from == "platform/terminal") return "";
    return "the terminal library's <" + header + "> outside platform/terminal/";
}

// Checks the two rule functions on fixed arrows alone, without reading the source tree, so a wrong
// rule fails here before the scan below can hide it.
TEST(IncludeLayers, TheRulesTellTheArrowsApart) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Each case is one arrow and whether the layer list allows it. The cases include the
    // same-folder rule, a folder missing from the list, and arrows pointing down and up the
    // layers.
    for (const Case& c : std::vector<Case>{{"", "shell", true},
                                           {"", "platform/terminal", true},  // main.cpp picks the terminal
                                           {"", "players", false},
                                           {"shell", "players", true},
                                           {"shell", "store", true},
                                           {"shell", "notices", true},
                                           {"shell", "platform/terminal", false},
                                           {"players", "shell", false},
                                           {"players", "pairing", false},
                                           {"standings", "results", false},
                                           {"side", "players", false},
                                           {"pairing", "notices", true},
                                           {"pairing", "store", true},
                                           {"pairing", "platform/table", true},
                                           {"pairing", "platform/terminal", false},
                                           {"notices", "platform/dialogs", true},
                                           {"notices", "store", false},
                                           {"notices", "shell", false},
                                           {"store", "platform/table", true},
                                           {"store", "notices", false},
                                           {"store", "players", false},
                                           {"store", "platform/dialogs", false},
                                           {"platform", "shell", false},
                                           {"platform", "platform/table", true},
                                           {"platform/dialogs", "platform/table", true},
                                           {"platform/dialogs", "store", false},
                                           {"platform/dialogs", "platform/terminal", false},
                                           {"platform/terminal", "platform/console", true},
                                           {"platform/terminal", "platform/dialogs", false},
                                           {"platform/console", "platform/terminal", false},
                                           {"platform/table", "platform/table", true},
                                           {"platform/table", "platform/runtime", true},
                                           {"platform/table", "platform", false},
                                           {"platform/table", "platform/console", false},
                                           {"platform/screen", "platform/runtime", true},
                                           {"platform/screen", "platform/screen", true},
                                           {"platform/keyboard", "platform/screen", false},
                                           {"platform/runtime", "platform/screen", false},
                                           {"platform/runtime", "platform", false},
                                           {"tournament", "platform/runtime", false},  // a folder not in the list
                                           {"players", "tournament", false}}) {
        // Only whether a reason is given is compared, not its wording.
        EXPECT_EQ(forbiddenBecause(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
    }
    // For library headers, `allowed` means no reason is given. termios.h passes even in
    // platform/runtime because it is not a terminal-library header, and <string> passes
    // everywhere.
    for (const Case& c : std::vector<Case>{{"platform/terminal", "curses.h", true},
                                           {"platform/terminal", "term.h", true},
                                           {"platform/terminal", "termios.h", true},
                                           {"platform/runtime", "curses.h", false},
                                           {"platform/runtime", "ncurses.h", false},
                                           {"platform/console", "ncursesw/curses.h", false},
                                           {"shell", "term.h", false},
                                           {"", "curses.h", false},
                                           {"platform/screen", "unctrl.h", false},
                                           {"platform/runtime", "termios.h", true},
                                           {"platform/runtime", "string", true}}) {
        EXPECT_EQ(libraryForbiddenBecause(c.from, c.to).empty(), c.allowed) << c.from << " -> <" << c.to << ">";
    }
}

// GRIV_SOURCE_DIR, when set, names the tree whose src/ is scanned. Otherwise src/ is found three
// levels above this file's own path: the file, tests/layers, then tests.
std::filesystem::path sourceTree() {
    if (const char* source = std::getenv("GRIV_SOURCE_DIR")) return std::filesystem::path(source) / "src";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src";
}

TEST(IncludeLayers, NoFileUnderSrcIncludesAcrossAForbiddenArrow) {
    const std::filesystem::path root = sourceTree();
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    // Group 1 is the opening delimiter, < or ", and group 2 is the header name. Spaces are allowed
    // before and after the '#'.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> broken;
    std::set<std::string> foldersSeen;
    int files = 0;
    int tableIncludes = 0;
    int libraryIncludes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        // Only regular .h and .cpp files are read, and only they are counted in `files`.
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++files;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        // A file directly under src/ has an empty parent path, so it gets the "" entry that stands
        // for main.cpp.
        const std::string from = std::filesystem::path(relative).parent_path().generic_string();
        // Collected so that each folder in the layer list can later be shown to hold at least one
        // file.
        foldersSeen.insert(from);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[2].str();
            // A header of src/ named in <...> is checked like one in quotes.
            const bool ownHeader = match[1].str() == "\"" || std::filesystem::exists(root / header);
            // An empty reason means the include is allowed.
            std::string reason;
            if (!ownHeader) {
                // Counted so the scan can show it really read the library includes.
                ++libraryIncludes;
                reason = libraryForbiddenBecause(from, header);
            } else {
                // A bare name is a header beside the file itself.
                const bool bare = header.find('/') == std::string::npos;
                // A path in the name is taken relative to src/. For example,
                // "platform/table/NtxFile.h" gives platform/table, while a bare "Foo.h" stays in
                // the file's own folder.
                const std::string to = bare ? from : std::filesystem::path(header).parent_path().generic_string();
                // Counts every src/ include made from platform/table, as a check that that
                // folder's files were read.
                if (from == "platform/table") ++tableIncludes;
                // A bare name is looked for beside the including file, any other name under src/.
                // A header that is not found is reported instead of being checked against the
                // layers.
                if (!std::filesystem::exists(bare ? entry.path().parent_path() / header : root / header)) {
                    reason = "no such header under src/";
                } else {
                    reason = forbiddenBecause(from, to);
                }
            }
            // Each entry records the file's path relative to src/, the include text exactly as
            // matched, and the reason.
            if (!reason.empty()) broken.push_back(relative + ": " + match[0].str() + " (" + reason + ")");
        }
    }
    // These floors fail when the root points at an empty or partial tree, where the loop would
    // otherwise pass with nothing checked.
    EXPECT_GT(files, 100) << "the source tree was not found whole under " << root;
    EXPECT_GT(tableIncludes, 20);
    EXPECT_GT(libraryIncludes, 100);
    // Every folder the layer list names, "" included, must hold a .h or .cpp file, so the list
    // cannot go on naming a folder that is gone.
    for (const auto& [folder, mayInclude] : layerList()) {
        EXPECT_EQ(foldersSeen.count(folder), 1U) << "the layer list names src/" << folder << ", which holds no file";
    }
    // All broken includes are joined into one message, so a single failure lists every one of
    // them.
    std::string list;
    for (const std::string& each : broken) list += "\n  " + each;
    EXPECT_TRUE(broken.empty()) << list;
}

}  // namespace
}  // namespace griv::testing
