// Menu operations not written yet: each returns at once. An operation's own
// source file replaces its line here.

#include "shell/Operations.h"

namespace griv {


}  // namespace griv
