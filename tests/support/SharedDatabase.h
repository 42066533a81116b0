#pragma once

#include "TempDatabase.h"

#include <functional>

namespace testsupport {

// One database per engine and name for the whole test program, filled on first use: for
// read-only fixtures that take long to build (tests that change them put them back).
TempDatabase& sharedDatabase(TestEngine engine, const QString& name,
                             const std::function<void(TempDatabase&)>& fill);

} // namespace testsupport
