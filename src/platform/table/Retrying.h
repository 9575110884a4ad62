#pragma once
// The one shape of every file step that the error handler may have repeated: try,
// and after a failure ask the handler; try again only when it answers Retry.

#include "platform/runtime/Failure.h"
#include "platform/table/FileProblem.h"

namespace griv::table {

// `attempt()` returns a FileProblem (none: done); `ask(problem)` reports it and
// returns the handler's answer. True when an attempt succeeded, false when the
// handler gave the step up.
template <typename Attempt, typename Ask>
bool retryWhileAsked(Attempt&& attempt, Ask&& ask) {
    for (;;) {
        const FileProblem problem = attempt();
        if (!problem) return true;
        if (ask(problem) != runtime::Recovery::Retry) return false;
    }
}

}  // namespace griv::table
