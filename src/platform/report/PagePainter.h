#pragma once

#include "PageModel.h"

#include <QPageLayout>

class QPainter;

namespace platform::report {

// Paints one page onto whatever device the painter is on, with the page's top-left corner at
// the painter's current origin. dotsPerMm is how many device units make one millimetre.
// Text is laid out at the same resolution TextMetrics measures at and then scaled, so line
// breaks and text widths are the same on a screen image, a printer and a PDF.
// The background is left alone: image renderers fill it first, a PDF needs nothing.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The paper a page needs: its size, portrait or landscape, no margins (the page model
// already places everything from the paper's corner).
QPageLayout pageLayoutFor(const Page& page);

} // namespace platform::report
