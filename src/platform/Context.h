#pragma once
// The one process-wide context: everything that outlives a single operation.
//
// main builds it once and passes it to MAIN; every operation and facility takes
// it by reference. Nothing else in the program is global.

#include <string>

#include "platform/console/Console.h"
#include "platform/runtime/CallChain.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/RandomInteger.h"
#include "platform/runtime/ShuffleGenerator.h"
#include "platform/table/WorkAreas.h"

namespace griv {

struct Context {
    Context(console::Backend& backend, runtime::Clock& clockSource)
        : console(backend, calls), clock(clockSource) {}

    runtime::CallChain calls;    // declared first: the console and the tables report through it
    console::Console console;
    runtime::Clock& clock;
    runtime::ErrorHandler* errorHandler = nullptr;  // the default error handler; owned by main or the test

    // Hands each failure to fail(), so that whichever handler is installed at the
    // moment answers it. The table engine reports through it.
    class Failures final : public runtime::ErrorHandler {
    public:
        explicit Failures(Context& context) : context_(context) {}
        runtime::Recovery handle(const runtime::Failure& failure) override { return context_.fail(failure); }

    private:
        Context& context_;
    };
    Failures failures{*this};

    table::WorkAreas tables{clock, failures};
    runtime::RandomInteger random;     // random players
    runtime::ShuffleGenerator shuffle; // pairing search only
    bool insertMode = false;           // entry fields: insert (true) or overwrite; off at start
    std::string builtWith;             // compiler and terminal library, for the main screen; main sets it

    screen::Screen& screen() { return console.screen; }

    // Hands a failure to the default error handler; without one, the failure ends the program.
    runtime::Recovery fail(const runtime::Failure& failure) {
        if (errorHandler == nullptr) throw runtime::ProgramQuit{calls.quitReport(runtime::errorText(failure))};
        return errorHandler->handle(failure);
    }
};

}  // namespace griv
