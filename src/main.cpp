// The program: a terminal console, the system clock and the default error handler
// around MAIN, which gets the text of what the program was built with for its main
// screen. Every way out closes the tables and hands the terminal back before
// anything is written to the error stream.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Context.h"
#include "platform/dialogs/DefaultErrorHandler.h"
#include "platform/terminal/LibraryVersion.h"
#include "platform/terminal/TerminalBackend.h"
#include "shell/Main.h"

namespace {

struct Outcome {
    int exitCode = 0;
    std::string report;  // for the error stream
};

// Runs MAIN and turns the way it ended into an exit code and a report.
Outcome run(griv::Context& context) {
    using namespace griv::runtime;
    try {
        griv::MAIN(context);
        return {0, ""};
    } catch (const ProgramQuit& quit) {
        return {1, quit.report};
    } catch (const ProgramCancelled& cancelled) {
        return {0, cancelled.report};
    } catch (const ProgramTerminated& terminated) {
        return {terminated.signal > 0 ? 128 + terminated.signal : 1, ""};
    } catch (const std::exception& failure) {
        return {1, std::string("griv: unexpected failure: ") + failure.what() + "\n"};
    } catch (...) {
        return {1, "griv: unexpected failure\n"};
    }
}

// Closes what is still open; a failure on the way is reported too, never lost.
void closeTables(griv::Context& context, Outcome& outcome) {
    using namespace griv::runtime;
    try {
        context.tables.closeAll();
    } catch (const ProgramQuit& quit) {
        outcome.report += quit.report;
        outcome.exitCode = 1;
    } catch (const ProgramCancelled& cancelled) {
        outcome.report += cancelled.report;
    } catch (const ProgramTerminated&) {
    } catch (const std::exception& failure) {
        outcome.report += std::string("griv: closing the tables failed: ") + failure.what() + "\n";
        outcome.exitCode = 1;
    }
}

}  // namespace

// The writes to the error stream are not checked: it is the last place left to
// report to, and the exit code says how the program ended all the same.
int main() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        std::fputs("griv: standard input and standard output must be a terminal\n", stderr);
        return 1;
    }
    std::optional<griv::terminal::TerminalBackend> backend;
    try {
        griv::terminal::TerminalOptions options;
        options.tooSmallNotice = "Il terminale deve avere almeno 80 colonne e 25 righe";
        backend.emplace(std::move(options));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "griv: %s\n", failure.what());
        return 1;
    }
    griv::runtime::SystemClock clock;
    griv::Context context(*backend, clock);
    context.builtWith = GRIV_COMPILER_TEXT ", " + griv::terminal::libraryVersionText();
    griv::dialogs::DefaultErrorHandler errorHandler(context);
    context.errorHandler = &errorHandler;

    Outcome outcome = run(context);
    closeTables(context, outcome);
    context.console.flush();  // what the program showed last reaches the terminal
    backend->close();
    if (!outcome.report.empty()) std::fputs(outcome.report.c_str(), stderr);
    return outcome.exitCode;
}
