#pragma once
// The main menu's side entries. Each takes only the context: it clears the screen,
// opens the tables it needs, does its work, closes them and returns with the start
// colours in force.

namespace griv {
struct Context;

void FBENCHMARK(Context& context);    // 16 speed benchmark
void FTESSILVARNO(Context& context);  // 17 maker's screen
void FDONAZIONE(Context& context);    // 18 donation appeal

}  // namespace griv
