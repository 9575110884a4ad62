// Any bytes as a table file: the open refuses it with the engine's own error or
// opens it, and then every navigation, field read and write, append and pack
// works on it; never a crash or a hang, never an error the engine does not name.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Context.h"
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

void walk(griv::table::WorkAreas& tables) {
    const int fields = static_cast<int>(tables.fields().size());
    int visited = 0;
    for (tables.goTop(); !tables.eof(); tables.skip()) {
        for (int f = 0; f < fields; ++f) tables.get(f);
        if (++visited > tables.recordCount()) std::abort();
    }
    tables.goBottom();
    for (int steps = 0; !tables.bof(); tables.skip(-1)) {
        if (++steps > tables.recordCount() + 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path directory = [] {
        auto path = std::filesystem::temp_directory_path() / ("griv-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
        return path;
    }();
    {
        std::ofstream out("fuzz.dbf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    griv::console::VirtualBackend backend;
    griv::runtime::ManualClock clock;
    griv::Context context{backend, clock};
    Defaults defaults;
    context.errorHandler = &defaults;
    griv::table::WorkAreas& tables = context.tables;

    tables.open("fuzz");
    if (!tables.isOpen()) return 0;
    walk(tables);
    tables.goTop();
    const int fields = static_cast<int>(tables.fields().size());
    for (int f = 0; f < fields; ++f) tables.put(f, tables.get(f));
    tables.markDeleted();
    tables.append();
    for (int f = 0; f < fields; ++f) tables.put(f, tables.get(f));
    tables.pack();
    walk(tables);
    tables.close();
    tables.open("fuzz");  // what the engine wrote opens again
    if (!tables.isOpen()) std::abort();
    walk(tables);
    tables.close();
    context.errorHandler = nullptr;
    return 0;
}
