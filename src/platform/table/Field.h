#pragma once
// A field of a table: as the header of an open table describes it, and as a
// table's creation is asked for it.

#include <string>

namespace griv::table {

struct Field {
    // Upper case, as stored in the file; the creation trims, upper-cases and cuts
    // to 10 characters the name it is given.
    std::string name;
    char type = 'C';  // 'C' text, 'N' number
    int width = 0;
    int decimals = 0;
};

}  // namespace griv::table
