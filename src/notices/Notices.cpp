/*
 * Both boxes go through dialogs::messageBox and differ only in their buttons and colour.
 */
#include "notices/Notices.h"

#include "platform/dialogs/MessageBox.h"

namespace griv::notices {

bool confirmationBox(Context& context, std::string_view text) {
    // The result 2 is the second button, "SI"; every other answer counts as a refusal.
    return dialogs::messageBox(context, text, {"NO", "SI"}) == 2;
}

void doneNotice(Context& context, std::string_view text) { dialogs::messageBox(context, text, {}, "gr+/g"); }

}  // namespace griv::notices
