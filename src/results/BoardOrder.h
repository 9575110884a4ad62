#pragma once
// The orders of the games views, built in the temporary index.

#include "platform/table/Value.h"

namespace griv {
struct Context;
}

namespace griv::results {

inline constexpr const char* kTemporaryIndex = "temp";

// Ascending round, then descending `totpunti` within the round.
inline constexpr const char* kBoardOrderText = "Str( field->turno ) + Descend( Str( field->totpunti ) )";
table::Value boardOrderKey(Context& context);

// The round number itself.
inline constexpr const char* kRoundKeyText = "field->turno";
table::Value roundKey(Context& context);

}  // namespace griv::results
