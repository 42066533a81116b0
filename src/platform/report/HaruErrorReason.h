#pragma once

#include <QString>

namespace platform::report {

// What a libharu error status means, in the words of the PDF writer's failure messages, for
// the statuses a report can meet; any other is named by its number.
QString haruErrorReason(unsigned long status, unsigned long detail);

} // namespace platform::report
