#include "TextMetrics.h"

#include <fontconfig/fontconfig.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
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

// Everything known about one font: Qt's metrics, made once, and the widths and wrapped
// heights of the texts already measured in it. A report repeats the same short texts on every
// row (codes, captions, "A"/"B"), so each distinct one is shaped once.
struct FontEntry {
    FontSpec fontSpec;
    QFontMetricsF metrics;
    double lineHeightMm;
    double ascentMm;
    QHash<QString, double> widthsMm;
    QHash<std::pair<QString, double>, double> wrappedHeightsMm;
};

// Past this many texts a font's memory starts afresh: a year of weights would otherwise all
// stay, and the recurring texts are back in the cache after a row or two.
constexpr qsizetype kMeasuredTextsKept = 1 << 13;

} // namespace

// The fonts one thread has measured in.
struct MeasuredFonts {
    std::vector<std::unique_ptr<FontEntry>> entries;
    FontEntry* last = nullptr;
};

namespace {

// Set on a thread that keeps its measures apart (TextMeasuresOfThisThread). A plain pointer:
// a thread-local with a destructor would keep the library loaded after the host unloads it.
thread_local MeasuredFonts* t_fontsOfThisThread = nullptr;

MeasuredFonts& measuredFonts() {
    if (t_fontsOfThisThread != nullptr) {
        return *t_fontsOfThisThread;
    }
    static MeasuredFonts shared;
    return shared;
}

FontEntry& entryFor(const FontSpec& wanted) {
    MeasuredFonts& fonts = measuredFonts();
    std::vector<std::unique_ptr<FontEntry>>& entries = fonts.entries;
    FontEntry*& last = fonts.last;
    if (last != nullptr && last->fontSpec == wanted) {
        return *last;
    }
    for (const auto& entry : entries) {
        if (entry->fontSpec == wanted) {
            last = entry.get();
            return *last;
        }
    }
    QFontMetricsF metrics(qtFont(wanted), &measuringDevice());
    const double lineHeight = metrics.height() / kDotsPerMm;
    const double ascent = metrics.ascent() / kDotsPerMm;
    entries.push_back(std::make_unique<FontEntry>(
        FontEntry{wanted, std::move(metrics), lineHeight, ascent, {}, {}}));
    last = entries.back().get();
    return *last;
}

template <typename Key, typename Measure>
double remembered(QHash<Key, double>& cache, const Key& key, Measure measure) {
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    if (cache.size() >= kMeasuredTextsKept) {
        cache.clear();
    }
    const double value = measure();
    cache.insert(key, value);
    return value;
}

} // namespace

TextMeasuresOfThisThread::TextMeasuresOfThisThread()
    : m_fonts(std::make_unique<MeasuredFonts>())
    , m_before(t_fontsOfThisThread) {
    t_fontsOfThisThread = m_fonts.get();
}

TextMeasuresOfThisThread::~TextMeasuresOfThisThread() {
    t_fontsOfThisThread = m_before;
}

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

FontFile fontFileFor(const FontSpec& wanted) {
    // Qt finds its fonts through fontconfig on this platform: asking fontconfig for the family
    // Qt settled on, in the same weight and slant, names the file Qt opened.
    const QFontInfo resolved(qtFont(wanted));
    const QByteArray family = resolved.family().toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, wanted.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, wanted.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontFile file;
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file.path = QString::fromUtf8(reinterpret_cast<const char*>(path));
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            file.faceIndex = index;
        }
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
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
    FontEntry& entry = entryFor(font);
    if (!wordWrap || text.isEmpty()) {
        return entry.lineHeightMm;
    }
    return remembered(entry.wrappedHeightsMm, std::pair(text, widthMm), [&] {
        const QRectF bounds(0, 0, widthMm * kDotsPerMm, 1e9);
        return entry.metrics
                   .boundingRect(bounds, textFlags(HAlign::Left, VAlign::Top, true), text)
                   .height() /
               kDotsPerMm;
    });
}

double textWidthMm(const QString& text, const FontSpec& font) {
    FontEntry& entry = entryFor(font);
    return remembered(entry.widthsMm, text,
                      [&] { return entry.metrics.horizontalAdvance(text) / kDotsPerMm; });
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

std::vector<WrappedLine> wrappedLines(const QString& text, const FontSpec& font, double widthMm,
                                      HAlign align) {
    // The way QPainter::drawText lays out a box's text: line ends become line separators,
    // lines follow one another with the font's leading between them.
    FontEntry& entry = entryFor(font);
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, qtFont(font), const_cast<QImage*>(&measuringDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double width = widthMm * kDotsPerMm;
    const double leading = entry.metrics.leading();
    std::vector<WrappedLine> lines;
    double y = -leading;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        y += leading;
        line.setPosition(QPointF(0, y));
        QString lineText = laidOut.mid(line.textStart(), line.textLength());
        while (!lineText.isEmpty() && (lineText.back().isSpace())) {
            lineText.chop(1);
        }
        const double natural = line.naturalTextWidth();
        double x = 0;
        if (align == HAlign::Right) {
            x = width - natural;
        } else if (align == HAlign::Center) {
            x = (width - natural) / 2;
        }
        lines.push_back({lineText, x / kDotsPerMm, (y + line.ascent()) / kDotsPerMm});
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

double drawnPointSize(const FontSpec& font) {
    const QFontInfo drawn(QFont(qtFont(font), &measuringDevice()));
    return drawn.pixelSize() * 72.0 / kLayoutDotsPerInch;
}

double lineHeightMm(const FontSpec& font) {
    return entryFor(font).lineHeightMm;
}

double ascentMm(const FontSpec& font) {
    return entryFor(font).ascentMm;
}

} // namespace platform::report
