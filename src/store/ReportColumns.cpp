/*
 * Builds each report's column list as callbacks that each read one named field of the current
 * record whenever the listing calls them.
 */
#include "store/ReportColumns.h"

#include <initializer_list>

#include "store/Schema.h"

namespace griv::store {
namespace {

std::vector<table::ValueFunction> fieldColumns(table::WorkAreas& tables, std::initializer_list<const char*> fields) {
    std::vector<table::ValueFunction> columns;
    // Each callback holds a reference to tables and the field name, so tables must outlive the
    // list; nothing is read here, only at call time.
    for (const char* field : fields) columns.emplace_back([&tables, field] { return tables.get(field); });
    return columns;
}

}  // namespace

std::vector<table::ValueFunction> registerReportColumns(table::WorkAreas& tables) {
    return fieldColumns(tables, {playerField::kName});
}

std::vector<table::ValueFunction> gamesReportColumns(table::WorkAreas& tables) {
    using namespace gameField;
    return fieldColumns(tables, {kFirstPlayer, kSecondPlayer, kFirstResult, kSecondResult, kRound});
}

std::vector<table::ValueFunction> standingsReportColumns(table::WorkAreas& tables) {
    using namespace standingsField;
    return fieldColumns(tables, {kPlayer, kPoints, kBuchholz});
}

}  // namespace griv::store
