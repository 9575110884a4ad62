#include "store/GameResult.h"

#include "platform/runtime/Text.h"
#include "store/Schema.h"

namespace griv::store {

std::string resultText(table::WorkAreas& tables) {
    return runtime::trimmed(runtime::numberText(tables.number(gameField::kFirstResult))) + " - " +
           runtime::trimmed(runtime::numberText(tables.number(gameField::kSecondResult)));
}

}  // namespace griv::store
