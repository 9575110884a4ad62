#include "store/Schema.h"

#include <string>

namespace griv::store {

std::vector<table::Field> playersFields() { return {{playerField::kName, 'C', 20, 0}}; }

std::vector<table::Field> gamesFields() {
    using namespace gameField;
    return {
        {kFirstPlayer, 'C', 20, 0}, {kSecondPlayer, 'C', 20, 0}, {kFirstResult, 'N', 4, 1},
        {kSecondResult, 'N', 4, 1}, {kRound, 'N', 3, 0},         {kPointsTotals, 'N', 6, 2},
    };
}

std::vector<table::Field> standingsFields() {
    using namespace standingsField;
    return {
        {kPlayer, 'C', 20, 0},
        {kPoints, 'N', 10, kStandingsDecimals},
        // Handed over with a trailing blank; the creation trims it, so the file holds "BUCHHOLZ".
        {std::string(kBuchholz) + " ", 'N', 10, kStandingsDecimals},
    };
}

}  // namespace griv::store
