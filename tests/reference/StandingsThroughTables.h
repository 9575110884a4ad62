#pragma once
// Reference standings through the table engine, one step at a time in the work
// areas of a context: `classifica` re-created, the names read, two record walks
// over all games per name, the appends, and the two Buchholz passes with a record
// filter per standings record, a locate from the first record per game and a
// field write per addition; then the standings index and the report. No view and
// no notice. Slow on purpose (players times games): the tests and the benchmark
// hold FCLASSIFICA to it.

#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/table/IndexKeys.h"

namespace griv::standings::reference {

inline void buchholzPassThroughTables(table::WorkAreas& t, const char* ownSeat, const char* otherSeat,
                                      const char* filterText) {
    t.select(1);
    t.open("classifica");
    t.select(2);
    t.open("partite");
    t.select(1);
    t.goTop();
    while (!t.eof()) {
        const std::string cGiocat = t.text("giocat");
        const int processing = t.recordNumber();
        t.select(2);
        t.setFilter([&t, &cGiocat, ownSeat] { return t.text(ownSeat) == cGiocat; }, filterText);
        t.goTop();
        while (!t.eof()) {
            const std::string opponent = t.text(otherSeat);
            t.select(1);
            t.locate([&t, &opponent] { return t.text("giocat") == opponent; });
            const runtime::Number taken = t.number("totpunti");  // 0 on the phantom record
            t.goTo(processing);
            t.put("buchholz", t.number("buchholz") + taken);
            t.select(2);
            t.skip();
        }
        t.select(1);
        t.skip();
    }
    t.closeAll();
}

inline void standingsThroughTables(Context& context) {
    table::WorkAreas& t = context.tables;
    t.create("classifica", {{"giocat", 'C', 20, 0}, {"totpunti", 'N', 10, 2}, {"buchholz ", 'N', 10, 2}});

    std::vector<std::string> names;
    t.open("giocatori");
    while (!t.eof()) {
        names.push_back(t.text("nominativo"));
        t.skip();
    }
    t.close();

    std::vector<runtime::Number> points;
    t.open("partite");
    for (const std::string& name : names) {
        runtime::Number first = runtime::Number::whole(0);
        t.forEach([&] { first = first + t.number("risult1"); }, [&] { return t.text("giocat1") == name; });
        runtime::Number second = runtime::Number::whole(0);
        t.forEach([&] { second = second + t.number("risult2"); }, [&] { return t.text("giocat2") == name; });
        points.push_back(first + second);
    }
    t.close();

    t.open("classifica");
    for (size_t k = 0; k < names.size(); ++k) {
        t.append();
        t.put("giocat", names[k]);
        t.put("totpunti", points[k]);
    }
    t.close();

    buchholzPassThroughTables(t, "giocat1", "giocat2", "field->giocat1 == cGiocat");
    buchholzPassThroughTables(t, "giocat2", "giocat1", "field->giocat2 == cGiocat");

    t.open("classifica");
    t.buildIndex("temp", "Descend( StrZero( field->totpunti ), 8, 2 ) + Descend( StrZero( field->buchholz ), 8, 2 )",
                 [&t] {
                     return table::Value{table::descendingKey(table::zeroFilledKey(t.number("totpunti"))) +
                                         table::descendingKey(table::zeroFilledKey(t.number("buchholz")))};
                 });
    t.listToFile({[&t] { return t.get("giocat"); }, [&t] { return t.get("totpunti"); },
                  [&t] { return t.get("buchholz"); }},
                 "classifica.txt");
    t.close();
}

}  // namespace griv::standings::reference
