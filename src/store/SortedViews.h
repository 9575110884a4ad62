#pragma once
// The orders the operations view a table in, each built as the temporary index
// "temp" (temp.ntx). An order pairs the expression text that the index file keeps,
// which the table editor evaluates to follow a record whose key it changed, with
// the callback that computes the same key on every record; tests/store check
// that the two agree on every order.

#include "platform/table/Value.h"

namespace griv::table {
class WorkAreas;
}

namespace griv::store {

inline constexpr const char* kTemporaryIndex = "temp";

struct SortedView {
    const char* expressionText;
    table::Value (*key)(table::WorkAreas& tables);  // of the current record of the current work area
};

table::Value roundKey(table::WorkAreas& tables);
table::Value boardOrderKey(table::WorkAreas& tables);
table::Value nameKey(table::WorkAreas& tables);
table::Value standingsKey(table::WorkAreas& tables);

// partite by round, ascending: the last record is one of the highest round.
inline constexpr SortedView kRoundOrder{"field->turno", &roundKey};
// partite by board: round ascending, then totpunti descending within the round.
inline constexpr SortedView kBoardOrder{"Str( field->turno ) + Descend( Str( field->totpunti ) )", &boardOrderKey};
// giocatori by name, byte by byte.
inline constexpr SortedView kNameOrder{"field->nominativo", &nameKey};
// classifica by points descending, then Buchholz descending. Descend ignores the 8 and the 2.
inline constexpr SortedView kStandingsOrder{
    "Descend( StrZero( field->totpunti ), 8, 2 ) + Descend( StrZero( field->buchholz ), 8, 2 )", &standingsKey};

// Builds the temporary index in `view`'s order over the table of the current work
// area; it becomes the controlling order and the first record current. Records
// with equal keys stay in record order.
void buildSortedView(table::WorkAreas& tables, const SortedView& view);

}  // namespace griv::store
