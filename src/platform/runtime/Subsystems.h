#pragma once
// The subsystem names that open an error text: "Error TABLE/1001  Open error: giocatori.dbf".

namespace griv::runtime::subsystem {

inline constexpr const char* Table = "TABLE";      // tables, the index, record lists, the import
inline constexpr const char* File = "FILE";        // whole-file reads and writes (the pairing log)
inline constexpr const char* Runtime = "RUNTIME";  // bounds, arguments, a missing key in a map, memory

}  // namespace griv::runtime::subsystem
