#include "store/GameResult.h"

#include "platform/runtime/Text.h"
#include "store/Schema.h"

namespace griv::store {

std::string resultText(table::WorkAreas& tables) {
    // Read in the column's order, first seat first: the operands of a "+" chain may be
    // evaluated in any order, and each read may show its own error box.
    const runtime::Number first = tables.number(gameField::kFirstResult);
    const runtime::Number second = tables.number(gameField::kSecondResult);
    return runtime::trimmed(runtime::numberText(first)) + " - " + runtime::trimmed(runtime::numberText(second));
}

}  // namespace griv::store
