#pragma once
// The start procedure: start-up settings, the main menu and its loop.

namespace griv {
struct Context;
void MAIN(Context& context);
}  // namespace griv
