#pragma once
// Reference standings, one step at a time over plain in-memory stand-ins for the
// two work areas: points by two walks over all games per name, the records appended
// with their totals as field texts, then the two Buchholz passes with a filter
// walk per record, a locate from the first record per game, and a field write per
// addition. Slow on purpose (players times games); the tests hold the fast
// computation to it.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/Number.h"
#include "standings/StandingsComputation.h"

namespace griv::standings::reference {

inline constexpr int kWidth = 10;
inline constexpr int kDecimals = 2;

// A numeric field of `classifica`: its text, blanks until written.
struct NumericField {
    std::string text = std::string(kWidth, ' ');
    void write(double value) { text = runtime::numberText(value, kWidth, kDecimals); }
    // The number the text spells; all blanks read 0.
    double read() const { return std::strtod(text.c_str(), nullptr); }
};

struct StandingsRecord {
    std::string giocat;
    NumericField totpunti;
    NumericField buchholz;
};

// Locate from the first record: the first record bearing `name`, or nullptr (the
// phantom record, whose totpunti reads 0).
inline const StandingsRecord* locate(const std::vector<StandingsRecord>& table, const std::string& name) {
    for (const StandingsRecord& record : table) {
        if (record.giocat == name) return &record;
    }
    return nullptr;
}

inline void buchholzPass(std::vector<StandingsRecord>& table, const std::vector<GameRecord>& games, bool firstSeat) {
    for (size_t current = 0; current < table.size(); ++current) {
        const std::string cGiocat = table[current].giocat;
        for (const GameRecord& game : games) {
            if ((firstSeat ? game.firstPlayer : game.secondPlayer) != cGiocat) continue;  // the record filter
            const std::string& opponent = firstSeat ? game.secondPlayer : game.firstPlayer;
            const StandingsRecord* found = locate(table, opponent);
            const double taken = found == nullptr ? 0.0 : found->totpunti.read();
            table[current].buchholz.write(table[current].buchholz.read() + taken);
        }
    }
}

inline std::vector<StandingsRecord> standingsTable(const std::vector<std::string>& names,
                                                   const std::vector<GameRecord>& games) {
    std::vector<double> pointsList;
    for (const std::string& name : names) {
        double firstSum = 0;
        for (const GameRecord& game : games) {
            if (game.firstPlayer == name) firstSum += game.firstPoints;
        }
        double secondSum = 0;
        for (const GameRecord& game : games) {
            if (game.secondPlayer == name) secondSum += game.secondPoints;
        }
        pointsList.push_back(firstSum + secondSum);
    }
    std::vector<StandingsRecord> table;
    for (size_t k = 0; k < names.size(); ++k) {
        table.emplace_back();
        table.back().giocat = names[k];
        table.back().totpunti.write(pointsList[k]);
    }
    buchholzPass(table, games, true);
    buchholzPass(table, games, false);
    return table;
}

inline std::vector<StandingsRow> computeStandingsStepByStep(const std::vector<std::string>& names,
                                                           const std::vector<GameRecord>& games) {
    std::vector<StandingsRow> rows;
    for (const StandingsRecord& record : standingsTable(names, games)) {
        rows.push_back({record.giocat, record.totpunti.read(), record.buchholz.read(),
                        record.buchholz.text != std::string(kWidth, ' ')});
    }
    return rows;
}

}  // namespace griv::standings::reference
