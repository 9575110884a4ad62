#pragma once
// How the platform reports a run-time failure, and how the program ends.
//
// A failing step describes itself in a Failure and hands it to the error handler
// (Context::fail). The handler answers Retry or Default, which the step then
// carries out; "Quit" and the cancel key never return: they unwind to main with
// one of the two exceptions below, so that open tables are closed on the way.

#include <optional>
#include <stdexcept>
#include <string>

namespace griv::runtime {

enum class Severity { Error, Warning };

struct Failure {
    Severity severity = Severity::Error;
    std::string subsystem;            // "" shows as "???"
    std::optional<int> code;          // none shows as "???"
    std::string description;          // "Open error"
    std::string operand;              // the file, or the failed operation
    std::optional<int> osCode;        // shown as "(DOS Error N)"
    bool canRetry = false;
    bool canDefault = false;
};

enum class Recovery { Retry, Default };

// "Error TABLE/1001  Open error: giocatori.dbf"
std::string errorText(const Failure& failure);

class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;
    virtual Recovery handle(const Failure& failure) = 0;
};

// Thrown by "Quit" in the error box: main writes `report` to the error stream and exits with 1.
struct ProgramQuit {
    std::string report;
};

// Thrown by the cancel key: main writes `report` to the error stream and exits with 0.
struct ProgramCancelled {
    std::string report;
};

// Thrown when the terminal hangs up or the process is told to stop: exit without a report.
struct ProgramTerminated {
    int signal = 0;
};

}  // namespace griv::runtime
