#pragma once
// The two message boxes every operation shares: the confirmation box before a
// destructive step and the done notice after a report or an insertion. They sit
// below the operation folders, so every operation may include them.

#include <string_view>

namespace griv {
struct Context;
}

namespace griv::notices {

// "NO" and "SI", "NO" selected; true only when "SI" is chosen (Esc and "NO" are false).
bool confirmationBox(Context& context, std::string_view text);

// The message with the single button "Ok", yellow on green.
void doneNotice(Context& context, std::string_view text);

}  // namespace griv::notices
