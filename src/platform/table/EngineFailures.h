#pragma once
// The table engine's own errors, as the error handler shows them: subsystem
// "TABLE", a code, a description, and the file or field concerned.

#include <string>

#include "platform/runtime/Failure.h"
#include "platform/runtime/Subsystems.h"
#include "platform/table/DbfFile.h"

namespace griv::table::failures {

inline constexpr const char* kSubsystem = runtime::subsystem::Table;
// The operating-system code the error box shows for a file held by another
// program: 32, the sharing-violation code, in place of the EWOULDBLOCK of the lock.
inline constexpr int kSharingViolationCode = 32;

inline constexpr int kOpenError = 1001;
inline constexpr int kMissingField = 1003;
inline constexpr int kTableCreateError = 1004;
inline constexpr int kIndexCreateError = 1006;
inline constexpr int kReadError = 1010;
inline constexpr int kWriteError = 1011;
inline constexpr int kCorruption = 1012;
inline constexpr int kDataType = 1020;
inline constexpr int kDataWidth = 1021;
inline constexpr int kNotInUse = 2001;
inline constexpr int kReportCreateError = 2015;

// Table open: 1001 "Open error" (missing, held: a sharing violation), 1010 "Read
// error" (too short, too large to hold), 1012 "Corruption detected"; Quit, Retry
// and Default.
runtime::Failure openFailure(const FileProblem& problem, const std::string& fileName);
// "Create error" with the given code (1004 table, 1006 index, 2015 report); Quit, Retry, Default.
runtime::Failure createFailure(const FileProblem& problem, const std::string& fileName, int code);
// A definition the table creation refuses (a type it does not know, a width out of range).
runtime::Failure refusedDefinition(const std::string& fileName);
// 1011 "Write error"; Quit, Retry, Default.
runtime::Failure writeFailure(const FileProblem& problem, const std::string& fileName);
// 1003 "Variable does not exist" with the field's upper-case name; Quit, Default.
runtime::Failure missingField(const std::string& upperCaseName);
// 1020 "Data type error": a text for a number field or the other way round; Quit, Default.
runtime::Failure typeMismatch(const std::string& upperCaseName);
// 1021 "Data width error": the number does not fit; Quit, Default (the asterisks stay).
runtime::Failure dataWidth(const std::string& upperCaseName);
// 2001 "Workarea not in use": a record operation on an empty work area; Quit, Default.
runtime::Failure notInUse(const std::string& operation);

}  // namespace griv::table::failures
