#include "platform/table/WorkAreas.h"

#include "platform/Context.h"

namespace griv::table {

struct WorkAreas::Area {};

WorkAreas::WorkAreas(Context& context) : context_(context) {}
WorkAreas::~WorkAreas() = default;
void WorkAreas::closeAll() { current_ = 1; }

}  // namespace griv::table
