/*
 * Builds the table engine's runtime::Failure records. failure fills the common fields, and every
 * record it makes can take Default; each public function picks the code, the description and
 * whether Retry is offered. The file failures also carry a system code from osCodeOf.
 */
#include "platform/table/EngineFailures.h"

namespace griv::table::failures {
namespace {

runtime::Failure failure(int code, std::string description, std::string operand, bool canRetry) {
    runtime::Failure result;
    result.subsystem = kSubsystem;
    result.code = code;
    result.description = std::move(description);
    result.operand = std::move(operand);
    result.canRetry = canRetry;
    result.canDefault = true;
    return result;
}

std::optional<int> osCodeOf(const FileProblem& problem) {
    // Held always reports the sharing-violation code, even over an osCode it carries; an osCode of
    // 0 means there is no system code, so none is set.
    if (problem.kind == FileProblem::Kind::Held) return kSharingViolationCode;
    if (problem.osCode != 0) return problem.osCode;
    return std::nullopt;
}

}  // namespace

runtime::Failure openFailure(const FileProblem& problem, const std::string& fileName) {
    runtime::Failure result;
    // Short and TooLarge become Read error and Corrupt becomes Corruption detected; every other
    // kind, such as Missing or Held, becomes Open error. All of them offer Retry.
    switch (problem.kind) {
        case FileProblem::Kind::Short:
        case FileProblem::Kind::TooLarge:
            result = failure(kReadError, "Read error", fileName, true);
            break;
        case FileProblem::Kind::Corrupt:
            result = failure(kCorruption, "Corruption detected", fileName, true);
            break;
        default:
            result = failure(kOpenError, "Open error", fileName, true);
            break;
    }
    result.osCode = osCodeOf(problem);
    return result;
}

// The caller picks the code; the description is always "Create error".
runtime::Failure createFailure(const FileProblem& problem, const std::string& fileName, int code) {
    runtime::Failure result = failure(code, "Create error", fileName, true);
    result.osCode = osCodeOf(problem);
    return result;
}

// A refused table definition cannot be retried and carries no system code.
runtime::Failure refusedDefinition(const std::string& fileName) {
    return failure(kTableCreateError, "Create error", fileName, false);
}

runtime::Failure writeFailure(const FileProblem& problem, const std::string& fileName) {
    runtime::Failure result = failure(kWriteError, "Write error", fileName, true);
    result.osCode = osCodeOf(problem);
    return result;
}

// The field failures name the field in upper case and offer no Retry, only Default.
runtime::Failure missingField(const std::string& upperCaseName) {
    return failure(kMissingField, "Variable does not exist", upperCaseName, false);
}

runtime::Failure typeMismatch(const std::string& upperCaseName) {
    return failure(kDataType, "Data type error", upperCaseName, false);
}

runtime::Failure dataWidth(const std::string& upperCaseName) {
    return failure(kDataWidth, "Data width error", upperCaseName, false);
}

runtime::Failure notInUse(const std::string& operation) {
    return failure(kNotInUse, "Workarea not in use", operation, false);
}

}  // namespace griv::table::failures
