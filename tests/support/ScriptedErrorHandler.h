#pragma once
// An error handler for tests: records every failure and answers from a script
// (Default once the script is used up). It installs itself in the context for its
// lifetime.

#include <deque>
#include <vector>

#include "platform/Context.h"
#include "platform/runtime/Failure.h"

namespace griv::testing {

class ScriptedErrorHandler final : public runtime::ErrorHandler {
public:
    explicit ScriptedErrorHandler(Context& context, std::deque<runtime::Recovery> answers = {})
        : context_(context), previous_(context.errorHandler), answers_(std::move(answers)) {
        context_.errorHandler = this;
    }
    ~ScriptedErrorHandler() override { context_.errorHandler = previous_; }
    ScriptedErrorHandler(const ScriptedErrorHandler&) = delete;
    ScriptedErrorHandler& operator=(const ScriptedErrorHandler&) = delete;

    runtime::Recovery handle(const runtime::Failure& failure) override {
        failures.push_back(failure);
        if (answers_.empty()) return runtime::Recovery::Default;
        const runtime::Recovery answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void answer(runtime::Recovery recovery) { answers_.push_back(recovery); }

    // Codes of the failures seen, in order.
    std::vector<int> codes() const {
        std::vector<int> result;
        for (const auto& f : failures) result.push_back(f.code.value_or(-1));
        return result;
    }

    std::vector<runtime::Failure> failures;

private:
    Context& context_;
    runtime::ErrorHandler* previous_;
    std::deque<runtime::Recovery> answers_;
};

}  // namespace griv::testing
