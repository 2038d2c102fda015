#pragma once
#include <string>
#include <string_view>

#include "engine/state/project_record.h"

namespace pdc {

struct AppState;

// The faults of a project record that make it no project at all: a number that is NaN or infinite, or a
// heat pump, part-load class, municipality or province index beyond its table. Empty when there is none;
// otherwise one text per fault naming the field and its value (Windows-1252).
std::string recordFaults(const ProjectRecord& record);

// Throws DataError naming the file, each faulty field and its value when the record read from path has
// such faults (used by the loader before the record replaces the open project).
void checkProjectRecord(const ProjectRecord& record, std::string_view path);

// Throws DataError naming the project's file, each field and its value when the open project cannot be
// calculated: a value that is NaN or infinite, outside its physical range (flow and hot-water temperature,
// floor area, volume, demand, increase, price) or a heat pump, class or location that does not exist.
void checkProjectForCalculation(const AppState& app);

} // namespace pdc
