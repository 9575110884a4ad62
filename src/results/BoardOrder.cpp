/*
 * Computes the temporary index's keys for the games views, matching the header's key texts: board
 * order concatenates the round key with a descending points key.
 */
#include "results/BoardOrder.h"

#include "platform/Context.h"
#include "platform/table/IndexKeys.h"

namespace griv::results {

table::Value boardOrderKey(Context& context) {
    table::WorkAreas& tables = context.tables;
    // Concatenating the keys sorts by round first, so points only order games within one round.
    return table::Value{table::numberKey(tables.number("turno")) +
                        table::descendingKey(table::numberKey(tables.number("totpunti")))};
}

table::Value roundKey(Context& context) { return context.tables.get("turno"); }

}  // namespace griv::results
