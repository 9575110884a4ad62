#pragma once
// Shell commands for the tests that drive programs from outside: tmux, chattr,
// the program itself, the checking scripts.

#include <string>

namespace griv::testing {

// Runs a shell command; its exit status and standard output.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& command);
std::string shellQuoted(const std::string& text);

}  // namespace griv::testing
