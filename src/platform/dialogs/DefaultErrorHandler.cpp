// PLACEHOLDER until the dialogs land: every failure ends the program as "Quit" would.
#include "platform/dialogs/DefaultErrorHandler.h"

#include "platform/Context.h"

namespace griv::dialogs {

runtime::Recovery DefaultErrorHandler::handle(const runtime::Failure& failure) {
    if (failure.sharingViolation) return runtime::Recovery::Default;
    throw runtime::ProgramQuit{context_.calls.quitReport(runtime::errorText(failure))};
}

}  // namespace griv::dialogs
