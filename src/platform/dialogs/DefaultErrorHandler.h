#pragma once
// PLACEHOLDER until the dialogs land: the real handler shows the error box.

#include "platform/runtime/Failure.h"

namespace griv {
struct Context;
}

namespace griv::dialogs {

class DefaultErrorHandler final : public runtime::ErrorHandler {
public:
    explicit DefaultErrorHandler(Context& context) : context_(context) {}
    runtime::Recovery handle(const runtime::Failure& failure) override;

private:
    Context& context_;
};

}  // namespace griv::dialogs
