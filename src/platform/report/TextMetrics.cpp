#include "TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace platform::report {

namespace {

// Measuring happens at a fixed high resolution, independent of any screen.
constexpr double kDotsPerMm = 600.0 / 25.4;

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(static_cast<int>(kDotsPerMm * 1000));
        image.setDotsPerMeterY(static_cast<int>(kDotsPerMm * 1000));
        return image;
    }();
    return device;
}

} // namespace

QFont qtFont(const FontSpec& spec) {
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int textFlags(HAlign h, VAlign v, bool wordWrap) {
    int flags = 0;
    switch (h) {
    case HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    switch (v) {
    case VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    if (wordWrap) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

double textHeightMm(const QString& text, const FontSpec& font, double widthMm, bool wordWrap) {
    const QFontMetricsF metrics(qtFont(font), &measuringDevice());
    if (!wordWrap || text.isEmpty()) {
        return metrics.height() / kDotsPerMm;
    }
    const QRectF bounds(0, 0, widthMm * kDotsPerMm, 1e9);
    return metrics.boundingRect(bounds, textFlags(HAlign::Left, VAlign::Top, true), text).height() /
           kDotsPerMm;
}

double textWidthMm(const QString& text, const FontSpec& font) {
    const QFontMetricsF metrics(qtFont(font), &measuringDevice());
    return metrics.horizontalAdvance(text) / kDotsPerMm;
}

double lineHeightMm(const FontSpec& font) {
    const QFontMetricsF metrics(qtFont(font), &measuringDevice());
    return metrics.height() / kDotsPerMm;
}

} // namespace platform::report
