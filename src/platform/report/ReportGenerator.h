#pragma once

#include "PageModel.h"
#include "ReportModel.h"

// Lays a report out into pages, once, and hands each finished page to a sink. Pages of a report
// that prints its page count are kept packed (see PageStore) until the count is known, unless the
// sink fills the count in itself; any other report's pages go to the sink as they are finished.
namespace platform::report {

// Returns the number of pages.
int generateReport(Report& report, PageSink& sink);

} // namespace platform::report
