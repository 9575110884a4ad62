#include "store/SortedViews.h"

#include "platform/table/IndexKeys.h"
#include "platform/table/WorkAreas.h"
#include "store/Schema.h"

namespace griv::store {

table::Value roundKey(table::WorkAreas& tables) { return tables.get(gameField::kRound); }

table::Value boardOrderKey(table::WorkAreas& tables) {
    return table::numberKey(tables.number(gameField::kRound)) +
           table::descendingKey(table::numberKey(tables.number(gameField::kPointsTotals)));
}

table::Value nameKey(table::WorkAreas& tables) { return tables.get(playerField::kName); }

table::Value standingsKey(table::WorkAreas& tables) {
    return table::descendingKey(table::zeroFilledKey(tables.number(standingsField::kPoints))) +
           table::descendingKey(table::zeroFilledKey(tables.number(standingsField::kBuchholz)));
}

void buildSortedView(table::WorkAreas& tables, const SortedView& view) {
    tables.buildIndex(kTemporaryIndex, view.expressionText, [&tables, key = view.key] { return key(tables); });
}

}  // namespace griv::store
