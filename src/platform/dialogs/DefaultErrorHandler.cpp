/*
 * Turns a run-time failure into the error box and the failing step's answer. The box shows the
 * failure's text and, when the failure carries an OS code, that code on a second line. Quit is
 * always offered; Retry and Default are offered only where the failure allows them. Retry and
 * Default are returned; Quit throws ProgramQuit with the call chain's report, where the OS code
 * follows on the same line after a blank.
 */
#include "platform/dialogs/DefaultErrorHandler.h"

#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/dialogs/MessageBox.h"

namespace griv::dialogs {
namespace {

std::string osErrorText(int code) { return "(DOS Error " + std::to_string(code) + ")"; }

}  // namespace

runtime::Recovery DefaultErrorHandler::handle(const runtime::Failure& failure) {
    const std::string text = runtime::errorText(failure);
    std::string boxText = text;
    if (failure.osCode) {  // in two appends: GCC 12 at -O3 warns falsely (-Wrestrict) on ";" + text
        // The ';' makes messageLines start a new box line for the OS code.
        boxText += ';';
        boxText += osErrorText(*failure.osCode);
    }

    // choices runs parallel to buttons, so the 1-based number messageBox returns maps back through
    // chosen - 1; with canDefault but not canRetry the buttons are Quit, Default, and 2 means
    // Default.
    enum class Choice { Quit, Retry, Default };
    std::vector<std::string> buttons{"Quit"};
    std::vector<Choice> choices{Choice::Quit};
    if (failure.canRetry) {
        buttons.emplace_back("Retry");
        choices.push_back(Choice::Retry);
    }
    if (failure.canDefault) {
        buttons.emplace_back("Default");
        choices.push_back(Choice::Default);
    }

    // messageBox answers 0 for Esc, so the box is shown again until a button is chosen.
    int chosen = 0;
    while (chosen == 0) chosen = messageBox(context_, boxText, buttons);

    switch (choices[static_cast<size_t>(chosen - 1)]) {
        case Choice::Retry: return runtime::Recovery::Retry;
        case Choice::Default: return runtime::Recovery::Default;
        case Choice::Quit: break;
    }
    std::string reportLine = text;
    if (failure.osCode) reportLine += " " + osErrorText(*failure.osCode);
    throw runtime::ProgramQuit{context_.calls.quitReport(reportLine)};
}

}  // namespace griv::dialogs
