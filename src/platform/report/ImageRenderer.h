#pragma once

#include "PageModel.h"

#include <QImage>

namespace platform::report {

// One page as a white image for the on-screen preview; zoom 1.0 is 96 dpi.
QImage renderPageImage(const Page& page, double zoom = 1.0);

} // namespace platform::report
