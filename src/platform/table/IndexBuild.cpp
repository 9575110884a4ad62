// The index build of the work areas: every record's key through the callback, a
// sort by key then record number, the file written whole, the order kept in memory.

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <new>

#include "platform/runtime/MemoryLimit.h"
#include "platform/table/EngineFailures.h"
#include "platform/table/OpenTable.h"
#include "platform/table/Retrying.h"
#include "platform/table/WorkAreas.h"

namespace griv::table {

void WorkAreas::keysOfAllRecords(Area& here) {
    OpenTable& table = *here.table;
    IndexOrder& index = *table.index;
    const AreaScope scope(current_, here.number);
    std::string keys;
    keys.reserve(static_cast<std::size_t>(index.shape().length) * table.count);
    const std::uint32_t wasCurrent = table.current;
    try {
        for (std::uint32_t n = 1; n <= table.count; ++n) {
            table.current = n;
            keys += index.stored(index.key()());
        }
    } catch (...) {
        table.current = wasCurrent;
        throw;
    }
    table.current = wasCurrent;
    index.assign(std::move(keys), table.count);
}

void WorkAreas::buildIndex(std::string_view indexName, std::string expressionText, KeyFunction key) {
    Area& here = area();
    if (!here.table) {
        reportNotInUse("INDEX");
        return;
    }
    OpenTable& table = *here.table;
    flush(here);

    // The phantom record's key fixes the key's type, length and decimals.
    const std::uint32_t wasCurrent = table.current;
    table.current = table.count + 1;
    Value phantomKey;
    try {
        phantomKey = key();
    } catch (...) {
        table.current = wasCurrent;
        throw;
    }
    table.current = wasCurrent;
    const KeyShape shape = keyShapeOf(phantomKey);

    // The new index is the only one: the old one closes first (a second build of
    // the same file replaces it), also where another area of ours holds the file.
    const std::string fileName = std::string(indexName) + ".ntx";
    table.index.reset();
    for (auto& other : areas_) {
        if (other->table && other->table->index && other->table->index->fileName() == fileName) {
            other->table->index->releaseFile();
        }
    }
    // The file is the engine's own: a link planted under its name is refused, and
    // so is a pipe or a device, without waiting; an old file must be writable and
    // free, and stays locked until the new one replaces it. A file that cannot be
    // made (no side file, and no old file to write in place), keys that cannot be
    // held, are the create error 1006; a write that fails once a file took the
    // bytes (no room) is the write error 1011. "Default" to either: the operation
    // goes on without the new index, in record order, so the order shown is never
    // one that the file does not hold, and nothing writes the file again; the old
    // file stays as it was, or cut short where it was being written in place.
    retryWhileAsked(
        [&] {
            int error = 0;
            runtime::FileDescriptor file = runtime::openRegularFile(fileName, O_RDWR | O_NOFOLLOW, error);
            if (!file && error != ENOENT) return FileProblem{FileProblem::Kind::Create, error, "cannot create the index"};
            if (file) {
                if (const int locked = runtime::lockExclusively(file.get()); locked != 0) {
                    return FileProblem{FileProblem::Kind::Held, locked, "held by another program"};
                }
            }
            table.index = std::make_unique<IndexOrder>(fileName, std::move(file), expressionText, key, shape);
            const FileProblem problem = keysAndFile(here);
            if (problem) table.index.reset();  // lets the file go
            return problem;
        },
        [&](const FileProblem& problem) {
            if (problem.kind == FileProblem::Kind::Write) return report(failures::writeFailure(problem, fileName));
            return report(failures::createFailure(problem, fileName, failures::kIndexCreateError));
        });
    top(here);
}

FileProblem WorkAreas::keysAndFile(Area& here) {
    OpenTable& table = *here.table;
    // The keys of every record are held in memory, and the file's bytes beside them.
    const std::uint64_t keyBytes = static_cast<std::uint64_t>(table.index->shape().length) * table.count;
    if (!runtime::fitsInMemory(keyBytes)) return {FileProblem::Kind::TooLarge, EFBIG, "keys larger than memory"};
    try {
        keysOfAllRecords(here);
        return table.index->writeFile();
    } catch (const std::bad_alloc&) {
        return {FileProblem::Kind::TooLarge, ENOMEM, "no memory for the index"};
    }
}

bool WorkAreas::hasIndex() const {
    const Area* here = currentAreaOrNull();
    return here->table && here->table->index;
}

const std::string& WorkAreas::indexExpression() const {
    static const std::string none;
    const Area* here = currentAreaOrNull();
    return here->table && here->table->index ? here->table->index->expression() : none;
}

}  // namespace griv::table
