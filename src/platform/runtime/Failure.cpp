/*
 * Composes the one-line text of a Failure: severity, subsystem/code, description, then the operand
 * after a colon.
 */
#include "platform/runtime/Failure.h"

namespace griv::runtime {

std::string errorText(const Failure& failure) {
    std::string text = failure.severity == Severity::Warning ? "Warning " : "Error ";
    text += failure.subsystem.empty() ? "???" : failure.subsystem;
    text += "/";
    text += failure.code ? std::to_string(*failure.code) : "???";
    text += "  ";
    text += failure.description;
    if (!failure.operand.empty()) text += ": " + failure.operand;
    return text;
}

}  // namespace griv::runtime
