#pragma once
// The subsystem names that open an error text: "Error TABLE/1001  Open error: giocatori.dbf".

namespace griv::runtime::subsystem {

inline constexpr const char* Table = "TABLE";  // tables, the index, record lists, the import
inline constexpr const char* Runtime = "RUNTIME";  // memory that runs out outside the table engine

}  // namespace griv::runtime::subsystem
