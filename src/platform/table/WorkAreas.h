#pragma once
// The table engine's work areas: numbered slots, each with its own open table,
// record pointer, record filter, controlling order and found answer.

namespace griv::table {

class WorkAreas {
public:
    // Table close in every work area, then work area 1 is current.
    void closeAll() {}
};

}  // namespace griv::table
