#pragma once
// The tournament's three tables: their names (the file is "<name>.dbf"), their
// field names and their record structures. Every operation names a table or a
// field through these.

#include <vector>

#include "platform/table/Field.h"

namespace griv::store {

// giocatori: the player register, one record per player.
inline constexpr const char* kPlayersTable = "giocatori";
namespace playerField {
inline constexpr const char* kName = "nominativo";  // C 20
}  // namespace playerField

// partite: one record per game, a round appended at a time.
inline constexpr const char* kGamesTable = "partite";
namespace gameField {
inline constexpr const char* kFirstPlayer = "giocat1";    // C 20, the player in the first seat
inline constexpr const char* kSecondPlayer = "giocat2";   // C 20, the player in the second seat
inline constexpr const char* kFirstResult = "risult1";    // N 4.1, the first seat's points; blank until entered
inline constexpr const char* kSecondResult = "risult2";   // N 4.1, the second seat's points
inline constexpr const char* kRound = "turno";            // N 3.0, the round number, from 1
inline constexpr const char* kPointsTotals = "totpunti";  // N 6.2, both players' points totals when paired
}  // namespace gameField

// classifica: the standings, created anew by every standings run.
inline constexpr const char* kStandingsTable = "classifica";
namespace standingsField {
inline constexpr const char* kPlayer = "giocat";     // C 20
inline constexpr const char* kPoints = "totpunti";   // N 10.2, the player's points total
inline constexpr const char* kBuchholz = "buchholz";  // N 10.2; blank for a player without games
}  // namespace standingsField
inline constexpr int kStandingsDecimals = 2;  // of kPoints and kBuchholz

// The field definitions each table is created with, in the order of its records.
std::vector<table::Field> playersFields();
std::vector<table::Field> gamesFields();
std::vector<table::Field> standingsFields();

}  // namespace griv::store
