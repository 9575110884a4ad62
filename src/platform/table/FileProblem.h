#pragma once
// What went wrong with a file of the table engine. Problems are returned, never
// reported: the work areas turn them into the engine's own errors with the file's
// name (EngineFailures.h).

#include <string>

namespace griv::table {

struct FileProblem {
    enum class Kind {
        None,
        Missing,  // open: the file cannot be opened (osCode says why)
        Held,     // another program holds the file (its lock)
        Short,    // too short to hold its header
        Corrupt,  // a version byte of no DBF variant, an unknown field type, a header that lies
        TooLarge, // more than can be held in memory (or counted)
        Create,   // the file cannot be created or emptied
        Write,    // a write or a cut of the file failed
    };
    Kind kind = Kind::None;
    int osCode = 0;      // errno, when the system gave one
    std::string reason;  // what exactly was wrong (tests, never shown)

    explicit operator bool() const { return kind != Kind::None; }
};

}  // namespace griv::table
