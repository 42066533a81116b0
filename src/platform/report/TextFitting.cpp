#include "TextFitting.h"

#include "TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace platform::report {

FittedText fitOneLine(const QString& text, const FontSpec& font, double widthMm, double heightMm) {
    FittedText fitted{font, false, heightMm};
    // Line ends print as blanks on one line.
    const QString line = text.contains(QLatin1Char('\n'))
                             ? QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))
                             : text;
    const double width = textWidthMm(line, font);
    if (width <= widthMm + kFitSlackMm) {
        fitted.widthMm = width;
        return fitted;
    }
    const double floor = std::min(kSmallestPointSize, font.pointSize);
    // Widths scale with the size: start from the size that would just fit, then step down
    // until it does (hinting and rounding may want half a point more).
    double size = std::floor(2 * font.pointSize * widthMm / width) / 2;
    size = std::clamp(size, floor, font.pointSize - 0.5);
    for (; size >= floor - 1e-9; size -= 0.5) {
        fitted.font.pointSize = size;
        if (const double smaller = textWidthMm(line, fitted.font);
            smaller <= widthMm + kFitSlackMm) {
            fitted.widthMm = smaller;
            return fitted;
        }
    }
    fitted.font.pointSize = floor;
    fitted.wraps = true;
    fitted.heightMm = std::max(heightMm, textHeightMm(text, fitted.font, widthMm, true));
    return fitted;
}

QString elidedToWidth(const QString& text, const FontSpec& font, double widthMm) {
    const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (textWidthMm(line, font) <= widthMm + kFitSlackMm) {
        return line;
    }
    const QString mark(QChar(0x2026));
    // The longest head that fits with the mark: widths grow with the length.
    qsizetype fits = 0;
    qsizetype tooLong = line.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (textWidthMm(line.left(middle) + mark, font) <= widthMm + kFitSlackMm) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    return line.left(fits).trimmed() + mark;
}

} // namespace platform::report
