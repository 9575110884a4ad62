#include "platform/runtime/CallChain.h"

namespace griv::runtime {

std::string CallChain::cancelReport() const {
    std::string report = "\nCancelled at: ";
    for (const CallSite& site : innermostFirst()) {
        report += site.name;
        report += "(" + std::to_string(site.line) + ")\n";
    }
    return report;
}

std::string CallChain::quitReport(const std::string& errorLine) const {
    std::string report = "\n" + errorLine;
    for (const CallSite& site : innermostFirst()) {
        report += "\nCalled from ";
        report += site.name;
        report += "(" + std::to_string(site.line) + ")  ";
    }
    return report;
}

}  // namespace griv::runtime
