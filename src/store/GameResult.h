#pragma once
// The result of the current game of `partite` as the game lists show it.

#include <string>

#include "platform/table/WorkAreas.h"

namespace griv::store {

// Both results trimmed, joined by " - ": "1.0 - 0.0", "0.5 - 0.5".
std::string resultText(table::WorkAreas& tables);

}  // namespace griv::store
