#include "platform/runtime/CallChain.h"

namespace griv::runtime {

// The texts are appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict)
// on "(" + std::to_string(...).

std::string CallChain::cancelReport() const {
    std::string report = "\nCancelled at: ";
    for (const CallSite& site : innermostFirst()) {
        report += site.name;
        report += '(';
        report += std::to_string(site.line);
        report += ")\n";
    }
    return report;
}

std::string CallChain::quitReport(const std::string& errorLine) const {
    std::string report = "\n" + errorLine;
    for (const CallSite& site : innermostFirst()) {
        report += "\nCalled from ";
        report += site.name;
        report += '(';
        report += std::to_string(site.line);
        report += ")  ";
    }
    return report;
}

}  // namespace griv::runtime
