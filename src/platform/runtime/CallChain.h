#pragma once
// The chain of active calls, for the reports of "Quit" and the cancel key.
//
// Each operation and facility opens a CallFrame with its name and line; the
// frames form a stack owned by the CallChain of the context.

#include <string>
#include <vector>

namespace griv::runtime {

struct CallSite {
    const char* name;
    int line;
};

class CallChain {
public:
    void push(CallSite site) { frames_.push_back(site); }
    void pop() {
        lastLeft_ = frames_.back().name;
        frames_.pop_back();
    }
    void setLine(int line) {
        if (!frames_.empty()) frames_.back().line = line;
    }
    // Innermost first.
    std::vector<CallSite> innermostFirst() const { return {frames_.rbegin(), frames_.rend()}; }
    size_t depth() const { return frames_.size(); }
    // The name of the call left last: after an operation has unwound, the operation's own.
    const char* lastLeft() const { return lastLeft_; }

    // "\nCancelled at: NAME(LINE)\nNAME(LINE)\n": every call, innermost first, ends its line.
    std::string cancelReport() const;
    // "\n<error line>\nCalled from NAME(LINE)  \nCalled from NAME(LINE)  ": no line break at the end.
    std::string quitReport(const std::string& errorLine) const;

private:
    std::vector<CallSite> frames_;
    const char* lastLeft_ = "";
};

class CallFrame {
public:
    CallFrame(CallChain& chain, const char* name, int line) : chain_(chain) { chain_.push({name, line}); }
    ~CallFrame() { chain_.pop(); }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    CallChain& chain_;
};

}  // namespace griv::runtime

// Opens a frame named `name` on the context's call chain for the rest of the scope.
#define GRIV_FRAME(context, name) ::griv::runtime::CallFrame griv_call_frame_((context).calls, name, __LINE__)
// Records the line of the current step in the innermost frame.
#define GRIV_AT(context) (context).calls.setLine(__LINE__)
