#include "TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <memory>
#include <vector>

namespace platform::report {

namespace {

// Measuring happens at a fixed high resolution, independent of any screen.
constexpr double kDotsPerMm = kLayoutDotsPerMm;

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(static_cast<int>(kDotsPerMm * 1000));
        image.setDotsPerMeterY(static_cast<int>(kDotsPerMm * 1000));
        return image;
    }();
    return device;
}

// Metrics per font, made once: a report measures the same few fonts over and over.
const QFontMetricsF& metricsFor(const FontSpec& wanted) {
    static std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto& [font, metrics] : cache) {
        if (font == wanted) {
            return *metrics;
        }
    }
    cache.emplace_back(wanted, std::make_unique<QFontMetricsF>(qtFont(wanted), &measuringDevice()));
    return *cache.back().second;
}

} // namespace

QFont qtFont(const FontSpec& wanted) {
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(wanted.family);
    font.setPointSizeF(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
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
    const QFontMetricsF& metrics = metricsFor(font);
    if (!wordWrap || text.isEmpty()) {
        return metrics.height() / kDotsPerMm;
    }
    const QRectF bounds(0, 0, widthMm * kDotsPerMm, 1e9);
    return metrics.boundingRect(bounds, textFlags(HAlign::Left, VAlign::Top, true), text).height() /
           kDotsPerMm;
}

double textWidthMm(const QString& text, const FontSpec& font) {
    const QFontMetricsF& metrics = metricsFor(font);
    return metrics.horizontalAdvance(text) / kDotsPerMm;
}

WrappedSplit splitWrappedText(const QString& text, const FontSpec& font, double widthMm,
                              double heightMm) {
    // Greedy wrapping lays a prefix out as the first lines of the whole text, so the longest
    // prefix, ending at a blank or line end, whose height still fits is the head.
    std::vector<qsizetype> cuts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\n')) {
            cuts.push_back(i);
        }
    }
    cuts.push_back(text.size());
    qsizetype low = 0;
    qsizetype high = static_cast<qsizetype>(cuts.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (textHeightMm(text.left(cuts[std::size_t(middle)]), font, widthMm, true) <=
            heightMm + 1e-9) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == 0) {
        return {QString(), text};
    }
    const qsizetype cut = cuts[std::size_t(low - 1)];
    return {text.left(cut), text.mid(cut < text.size() ? cut + 1 : cut)};
}

double lineHeightMm(const FontSpec& font) {
    return metricsFor(font).height() / kDotsPerMm;
}

double ascentMm(const FontSpec& font) {
    return metricsFor(font).ascent() / kDotsPerMm;
}

} // namespace platform::report
