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
    // A sharing violation gives Default at once, without a box. Otherwise the box
    // shows until a button is chosen (Esc shows it again).
    runtime::Recovery handle(const runtime::Failure& failure) override;

private:
    Context& context_;
};

}  // namespace griv::dialogs
