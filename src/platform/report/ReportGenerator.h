#pragma once

#include "PageModel.h"
#include "ReportModel.h"

// Lays a report out into pages and hands each finished page to a sink. Reports that print a
// page count are generated twice: the first pass only counts pages.
namespace platform::report {

// Returns the number of pages.
int generateReport(Report& report, PageSink& sink);

} // namespace platform::report
