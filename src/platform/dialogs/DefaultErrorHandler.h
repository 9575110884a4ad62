#pragma once
// The default error handler: every run-time failure the platform reports comes
// here. It shows the error box and answers Retry or Default to the failing step;
// "Quit" ends the program with the error report (runtime::ProgramQuit).

#include "platform/runtime/Failure.h"

namespace griv {
struct Context;
}

namespace griv::dialogs {

class DefaultErrorHandler final : public runtime::ErrorHandler {
public:
    explicit DefaultErrorHandler(Context& context) : context_(context) {}
    // The box shows until a button is chosen (Esc shows it again); a table held by
    // another program is an open error like any other, so the director learns of it.
    runtime::Recovery handle(const runtime::Failure& failure) override;

private:
    Context& context_;
};

}  // namespace griv::dialogs
