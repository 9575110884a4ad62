// PLACEHOLDER until the shell's MAIN lands: shows the name and the code of each key
// typed, and returns at Enter. The real MAIN replaces this whole file.
#include "shell/Main.h"

#include <string>

#include "platform/Context.h"

namespace griv {

void MAIN(Context& context) {
    GRIV_FRAME(context, "MAIN");
    screen::Screen& screen = context.screen();
    screen.clear();
    screen.writeColoured(1, 1, "Quirvale (MAIN provvisorio)", "g+/n");
    for (;;) {
        GRIV_AT(context);
        const int code = context.console.readKey();
        if (code == key::Enter) break;
        screen.write(3, 1, "key " + std::to_string(code) + "          ");
    }
    screen.clear();
}

}  // namespace griv
