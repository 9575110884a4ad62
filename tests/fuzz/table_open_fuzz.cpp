// Any bytes as a table file: the open refuses it with the engine's own error or
// opens it, and then every navigation, field read and write, append and pack
// works on it; never a crash or a hang, never an error the engine does not name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Context.h"
#include "support/ManualClock.h"
#include "support/VirtualBackend.h"

namespace {

class Defaults final : public griv::runtime::ErrorHandler {
public:
    griv::runtime::Recovery handle(const griv::runtime::Failure& failure) override {
        const int code = failure.code.value_or(0);
        // Open: open, read and corruption errors; afterwards only a number that does not fit.
        if (code != 1001 && code != 1010 && code != 1012 && code != 1021) std::abort();
        return griv::runtime::Recovery::Default;
    }
};

// Every field of the open table by its position (a damaged table may repeat a name).
std::vector<griv::table::FieldHandle> fieldHandles(const griv::table::WorkAreas& tables) {
    std::vector<griv::table::FieldHandle> handles;
    for (const griv::table::Field& field : tables.fields()) {
        handles.push_back({static_cast<int>(handles.size()), field.name});
    }
    return handles;
}

void walk(griv::table::WorkAreas& tables) {
    const std::vector<griv::table::FieldHandle> fields = fieldHandles(tables);
    int visited = 0;
    for (tables.goTop(); !tables.eof(); tables.skip()) {
        for (const griv::table::FieldHandle& field : fields) tables.get(field);
        if (++visited > tables.recordCount()) std::abort();
    }
    tables.goBottom();
    for (int steps = 0; !tables.bof(); tables.skip(-1)) {
        if (++steps > tables.recordCount() + 1) std::abort();
    }
}

// A directory of this process's own for the table file, made at the first input
// and removed with what is in it when the process ends. The working directory
// stays as it was, so a corpus or artifact path relative to it still works.
class FuzzDirectory {
public:
    FuzzDirectory() {
        std::string name = (std::filesystem::temp_directory_path() / "griv-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) std::abort();
        path_ = name;
    }
    FuzzDirectory(const FuzzDirectory&) = delete;
    FuzzDirectory& operator=(const FuzzDirectory&) = delete;
    ~FuzzDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // The table's name as the work areas take it: the path without ".dbf".
    std::string table() const { return (path_ / "fuzz").string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzDirectory directory;
    const std::string table = directory.table();
    {
        std::ofstream out(table + ".dbf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
    Defaults defaults;
    context.errorHandler = &defaults;
    griv::table::WorkAreas& tables = context.tables;

    tables.open(table);
    if (!tables.isOpen()) return 0;
    walk(tables);
    tables.goTop();
    const std::vector<griv::table::FieldHandle> fields = fieldHandles(tables);
    for (const griv::table::FieldHandle& field : fields) tables.put(field, tables.get(field));
    tables.markDeleted();
    tables.append();
    for (const griv::table::FieldHandle& field : fields) tables.put(field, tables.get(field));
    tables.pack();
    walk(tables);
    tables.close();
    tables.open(table);  // what the engine wrote opens again
    if (!tables.isOpen()) std::abort();
    walk(tables);
    tables.close();
    context.errorHandler = nullptr;
    return 0;
}
