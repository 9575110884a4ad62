#pragma once
// Checks of a table file from outside the engine: its bytes (header count, length
// and end mark agree), and what the independent reader (python3-dbfread) finds in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace griv::testing {

// The file is a sound table of `count` records: header count, size and end mark agree.
::testing::AssertionResult soundTable(const std::string& file, unsigned count);

// The interpreter that has both dbfread and dbf, or "" when there is none.
std::string pythonWithPeerModules();

// What dbfread finds in the table: "count N", the fields, then one line per record
// ("record a|b|..."), the marked ones last ("deleted ..."). Needs pythonWithPeerModules().
std::string readWithDbfread(const std::filesystem::path& table);

// Runs the peer script `script` (in tests/peer) with the argument; its output and error stream.
std::string runPeerScript(const std::string& script, const std::string& argument);

}  // namespace griv::testing
