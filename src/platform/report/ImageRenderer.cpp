#include "ImageRenderer.h"

#include "PagePainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform::report {

QImage renderPageImage(const Page& page, double zoom) {
    constexpr double kScreenDpi = 96.0;
    const double dotsPerMm = (zoom > 0 ? zoom : 1.0) * kScreenDpi / 25.4;
    const int width = std::max(1, static_cast<int>(std::ceil(page.widthMm * dotsPerMm)));
    const int height = std::max(1, static_cast<int>(std::ceil(page.heightMm * dotsPerMm)));

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Saved or copied, the image keeps the page's physical size.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerMm * 1000)));
    image.fill(Qt::white);

    QPainter painter(&image);
    paintPage(painter, page, dotsPerMm);
    painter.end();
    return image;
}

} // namespace platform::report
