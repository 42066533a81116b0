#pragma once

#include "platform/data/Dialect.h"

#include <vector>

namespace platform::productdb {

// The product database's routines that query texts call by their Oracle names.
const std::vector<platform::data::RoutineName>& productRoutines();

} // namespace platform::productdb
