#include "store/SortedViews.h"

#include "platform/table/IndexKeys.h"
#include "platform/table/WorkAreas.h"
#include "store/Schema.h"

namespace griv::store {

table::Value roundKey(table::WorkAreas& tables) { return tables.get(gameField::kRound); }

// The two-field keys read their fields one by one, in the key's order: each read
// may show an error box of its own, and the operands of a "+" may be evaluated in
// any order.
table::Value boardOrderKey(table::WorkAreas& tables) {
    const runtime::Number round = tables.number(gameField::kRound);
    const runtime::Number points = tables.number(gameField::kPointsTotals);
    return table::numberKey(round) + table::descendingKey(table::numberKey(points));
}

table::Value nameKey(table::WorkAreas& tables) { return tables.get(playerField::kName); }

table::Value standingsKey(table::WorkAreas& tables) {
    const runtime::Number points = tables.number(standingsField::kPoints);
    const runtime::Number buchholz = tables.number(standingsField::kBuchholz);
    return table::descendingKey(table::zeroFilledKey(points)) + table::descendingKey(table::zeroFilledKey(buchholz));
}

void buildSortedView(table::WorkAreas& tables, const SortedView& view) {
    tables.buildIndex(kTemporaryIndex, view.expressionText, [&tables, key = view.key] { return key(tables); });
}

}  // namespace griv::store
