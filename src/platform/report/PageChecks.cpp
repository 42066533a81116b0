#include "PageChecks.h"

#include <QLocale>
#include <algorithm>

namespace platform::report {

namespace {

// Rounding, not a fault: layouts drawn in inches have frames whose edge reaches up to a tenth
// or two of a millimetre into the margin, which no printer notices.
constexpr double kToleranceMm = 0.2;

QString mm(double value) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 1) +
           QStringLiteral(" mm");
}

RectMm areaOf(const Page& page) {
    if (page.printable.width > 0 && page.printable.height > 0) {
        return page.printable;
    }
    return {0, 0, page.widthMm, page.heightMm};
}

// The band an item belongs to: the last one that starts at or above it.
const BandSpan* bandAt(const std::vector<const BandSpan*>& byTop, double y) {
    const BandSpan* found = nullptr;
    for (const BandSpan* band : byTop) {
        if (band->top <= y + kToleranceMm) {
            found = band;
        }
    }
    return found;
}

} // namespace

QString bandDescription(const BandSpan& band) {
    QString what;
    switch (band.kind) {
    case BandSpan::Kind::PageHeader:
        return QStringLiteral("o cabeçalho de página");
    case BandSpan::Kind::PageFooter:
        return QStringLiteral("o rodapé de página");
    case BandSpan::Kind::Title:
        what = QStringLiteral("o título");
        break;
    case BandSpan::Kind::GroupHeader:
        what = QStringLiteral("o cabeçalho do grupo %1").arg(band.group + 1);
        break;
    case BandSpan::Kind::Detail:
        what = QStringLiteral("o detalhe");
        break;
    case BandSpan::Kind::GroupFooter:
        what = QStringLiteral("o rodapé do grupo %1").arg(band.group + 1);
        break;
    case BandSpan::Kind::Summary:
        what = QStringLiteral("o resumo");
        break;
    }
    if (!band.subReport.isEmpty()) {
        what += QStringLiteral(" da seção %1").arg(band.subReport);
    }
    return what;
}

QString pageLayoutFault(const Page& page) {
    const RectMm area = areaOf(page);
    const double right = area.x + area.width;
    const double bottom = area.y + area.height;
    std::vector<const BandSpan*> byTop;
    for (const BandSpan& band : page.bands) {
        if (band.height > kToleranceMm) {
            byTop.push_back(&band);
        }
    }
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](const BandSpan* a, const BandSpan* b) { return a->top < b->top; });
    const QString where = QStringLiteral("Página %1: ").arg(page.number);
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        const BandSpan& band = *byTop[i];
        if (band.top < area.y - kToleranceMm || band.top + band.height > bottom + kToleranceMm) {
            return where + QStringLiteral("%1 (de %2 a %3) passa da área de impressão (de %4 a %5).")
                               .arg(bandDescription(band), mm(band.top),
                                    mm(band.top + band.height), mm(area.y), mm(bottom));
        }
        if (i > 0) {
            const BandSpan& above = *byTop[i - 1];
            if (band.top < above.top + above.height - kToleranceMm) {
                return where + QStringLiteral("%1 (de %2) cobre %3 (até %4).")
                                   .arg(bandDescription(band), mm(band.top),
                                        bandDescription(above), mm(above.top + above.height));
            }
        }
    }
    for (const PageItem& item : page.items) {
        const double left = std::min(item.box.x, item.box.x + item.box.width);
        const double top = std::min(item.box.y, item.box.y + item.box.height);
        const double itemRight = std::max(item.box.x, item.box.x + item.box.width);
        const double itemBottom = std::max(item.box.y, item.box.y + item.box.height);
        if (left >= area.x - kToleranceMm && top >= area.y - kToleranceMm &&
            itemRight <= right + kToleranceMm && itemBottom <= bottom + kToleranceMm) {
            continue;
        }
        const BandSpan* band = bandAt(byTop, top);
        const QString what = item.kind == PageItem::Kind::Text
                                 ? QStringLiteral("o texto \"%1\"").arg(item.text.left(40))
                                 : QStringLiteral("um item");
        return where + QStringLiteral("%1 fica fora da área de impressão (item de %2 a %3 na "
                                      "altura, de %4 a %5 na largura; área de %6 a %7 e de %8 a "
                                      "%9)%10.")
                           .arg(what, mm(top), mm(itemBottom), mm(left), mm(itemRight), mm(area.y),
                                mm(bottom), mm(area.x), mm(right))
                           .arg(band != nullptr ? QStringLiteral("; banda: ") + bandDescription(*band)
                                                : QString());
    }
    return {};
}

} // namespace platform::report
