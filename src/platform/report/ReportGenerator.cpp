#include "ReportGenerator.h"

#include "DisplayFormat.h"
#include "PageChecks.h"
#include "PageStore.h"
#include "TextFitting.h"
#include "TextMetrics.h"
#include "platform/data/Clock.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace platform::report {

using platform::data::DataSet;
using platform::data::Value;

namespace {

bool isMemo(const ReportItem& item) {
    return item.kind == ReportItem::Kind::Memo || item.kind == ReportItem::Kind::DataMemo;
}

} // namespace

namespace {

bool usesPageCount(const std::vector<ReportItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const ReportItem& item) {
        return (item.kind == ReportItem::Kind::SystemVariable &&
                (item.variable == SystemVariable::PageCount ||
                 item.variable == SystemVariable::PageNofM)) ||
               usesPageCount(item.children);
    });
}

bool printsPageCount(const Report& report) {
    bool found = false;
    for (const Band* band :
         {&report.title, &report.pageHeader, &report.detail, &report.summary, &report.pageFooter}) {
        found = found || usesPageCount(band->items);
    }
    for (const Group& group : report.groups) {
        found = found || usesPageCount(group.header.items) || usesPageCount(group.footer.items);
    }
    return found;
}

// The parts of a report or sub-report that walk a pipeline.
struct Body {
    DataSet* pipeline;
    Band& title;
    Band& detail;
    Band& summary;
    std::vector<Group>& groups;
    const std::function<void()>* beforeDetail;
    SubReport* sub; // null: the report's own body
};

// A body whose rows are being printed: what a new page prints again at its top.
struct OpenBody {
    const Body* body;
    int openGroups = 0; // groups whose header printed and whose footer has not begun
};

// Where an item of a band lands and how tall it is after growth; a text item's text, made
// once, and the font it prints in; a region's own items.
struct Placement {
    const ReportItem* item = nullptr;
    double top = 0;    // from the band's top (a region's items: from the region's)
    double height = 0; // after growth
    QString text;
    FontSpec font;
    bool wraps = false;
    double widthMm = -1; // one line measured in `font`; negative: not measured
    std::vector<Placement> children;
};

struct BandLayout {
    std::vector<Placement> items;
    double height = 0;
};

// One pass over the pipelines, laying bands out page by page. In a dry run bands only add
// their heights: that is how a sub-report kept together is measured. Texts that show the page
// count are left awaiting it.
class Pass {
public:
    Pass(Report& report, PageSink& sink)
        : m_report(report)
        , m_sink(sink) {}

    int run();

private:
    double bodyBottom() const {
        const Band& footer = m_report.pageFooter;
        return m_report.page.heightMm - m_report.page.marginBottomMm -
               (footer.visible ? footer.heightMm : 0);
    }
    bool pageHasBody() const { return m_y > m_bodyStart + 1e-9; }

    void startPage();
    void finishPage();
    void newPage();
    void printBody(const Body& body);
    void printBand(Band& band, const BandSpan& role, bool mayBreakPage = true,
                   bool withSubReports = true);
    void printPageHeader();
    void printContinued(Band& band, const QString& itemName, const BandSpan& role);
    void recordBand(const BandSpan& role, double top, double height, bool continues = false);
    void printSubReports(Band& band);
    void placeAcrossPages(const std::vector<Placement>& placed, double height,
                          const BandSpan& role);
    void keepTitleWithFirstRow(const Body& body);
    void printSubReport(SubReport& sub);
    // Measuring a group kept together walks all its rows: there one-line texts count at their
    // design height (one wrapped to fit is rare and grows a line or two); what prints is laid
    // out exactly. A page header repeated short holds its one-line texts to their boxes.
    enum class Fit { Exact, DesignHeight, Held };
    Placement layoutItem(const ReportItem& item, Fit fit) const;
    std::vector<Placement> layoutItems(const std::vector<ReportItem>& items, double& bottom,
                                       Fit fit = Fit::Exact) const;
    BandLayout layoutBand(const Band& band, Fit fit = Fit::Exact) const;
    double bandHeight(const Band& band, Fit fit = Fit::Exact) const {
        return layoutBand(band, fit).height;
    }
    void placeItems(const std::vector<Placement>& placed, double left, double top,
                    double bandHeight);
    QString itemText(const ReportItem& item) const;
    QString plainText(const ReportItem& item) const;
    double groupHeight(const Body& body, int group, qsizetype firstRow);
    bool breakStartsNewPage(const Body& body, int firstBreak, qsizetype row);
    void accumulate(const Body& body);
    void resetCalculations(int group);

    Report& m_report;
    PageSink& m_sink;
    Page m_page;
    int m_pageNumber = 0;
    double m_y = 0;
    double m_bodyStart = 0;
    bool m_dryRun = false;
    std::vector<OpenBody> m_open; // outermost first
    bool m_reprinting = false;
    bool m_inPageHeader = false;            // a page header split over the first pages
    const ReportItem* m_markedItem = nullptr; // says it continues
    DataSet* m_pipeline = nullptr; // the pipeline data items read from now
    QDateTime m_printedAt;
    std::map<const ReportItem*, double> m_totals;
};

QString Pass::itemText(const ReportItem& item) const {
    const QString text = plainText(item);
    return &item == m_markedItem ? text + m_report.continuationMark : text;
}

QString Pass::plainText(const ReportItem& item) const {
    switch (item.kind) {
    case ReportItem::Kind::Label:
        return item.text;
    case ReportItem::Kind::Memo:
    case ReportItem::Kind::DataMemo: {
        QString text = item.kind == ReportItem::Kind::Memo
                           ? item.text
                           : m_pipeline->fieldValue(item.field).toString();
        if (!item.keepEmptyLines) {
            QStringList lines = text.split(QLatin1Char('\n'));
            lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
            text = lines.join(QLatin1Char('\n'));
        }
        return text;
    }
    case ReportItem::Kind::DataText:
        return formatValue(m_pipeline->fieldValue(item.field), item.displayFormat,
                           item.blankWhenZero);
    case ReportItem::Kind::Calc: {
        const auto found = m_totals.find(&item);
        const double total = found == m_totals.end() ? 0 : found->second;
        const Value value = item.calculation == Calculation::Count
                                ? Value::int64(static_cast<qint64>(total))
                                : Value::float64(total);
        return formatValue(value, item.displayFormat, item.blankWhenZero);
    }
    case ReportItem::Kind::SystemVariable:
        switch (item.variable) {
        case SystemVariable::PrintDate:
            return formatValue(Value::date(m_printedAt.date()), item.displayFormat);
        case SystemVariable::PrintTime:
            return formatValue(Value::dateTime(m_printedAt.date(), m_printedAt.time()),
                               item.displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss")
                                                            : item.displayFormat);
        case SystemVariable::PrintDateTime:
            return formatValue(Value::dateTime(m_printedAt.date(), m_printedAt.time()),
                               item.displayFormat);
        case SystemVariable::PageNumber:
            return QString::number(m_pageNumber);
        case SystemVariable::PageCount:
            return QStringLiteral("%1");
        case SystemVariable::PageNofM:
            return item.pageNofMFormat.arg(m_pageNumber);
        }
        return {};
    default:
        return {};
    }
}

// A one-line text's fit in its box: text items that are not memos. One that shows the page
// count is not known yet and keeps its font.
bool fitsToItsBox(const ReportItem& item) {
    switch (item.kind) {
    case ReportItem::Kind::Label:
    case ReportItem::Kind::DataText:
    case ReportItem::Kind::Calc:
        return true;
    case ReportItem::Kind::SystemVariable:
        return item.variable != SystemVariable::PageCount &&
               item.variable != SystemVariable::PageNofM;
    default:
        return false;
    }
}

Placement Pass::layoutItem(const ReportItem& item, Fit fit) const {
    Placement at{&item, item.box.y, item.box.height, {}, item.font, false, -1, {}};
    if (!item.visible) {
        at.height = 0;
        return at;
    }
    switch (item.kind) {
    case ReportItem::Kind::Region: {
        double bottom = item.box.height;
        at.children = layoutItems(item.children, bottom, fit);
        at.height = bottom;
        return at;
    }
    case ReportItem::Kind::Shape:
    case ReportItem::Kind::Line:
    case ReportItem::Kind::Image:
        return at;
    default:
        if (fit == Fit::DesignHeight && !isMemo(item)) {
            return at;
        }
        break;
    }
    at.text = itemText(item);
    if (isMemo(item) && item.growDownward) {
        at.height =
            std::max(item.box.height, textHeightMm(at.text, item.font, item.box.width, true));
    } else if (fitsToItsBox(item)) {
        const FittedText fitted = fitOneLine(at.text, item.font, item.box.width, item.box.height);
        at.font = fitted.font;
        at.wraps = fitted.wraps;
        at.height = fitted.heightMm;
        at.widthMm = fitted.widthMm;
        if (fit == Fit::Held && fitted.wraps) {
            at.text = elidedToWidth(at.text, fitted.font, item.box.width);
            at.wraps = false;
            at.height = item.box.height;
        }
    }
    return at;
}

// Items keep their design position, except that each region's growth (or its whole height,
// when hidden) moves the items that stand below it, and so does the growth of a text wrapped
// to fit its box: a row of captions below it moves as one.
std::vector<Placement> Pass::layoutItems(const std::vector<ReportItem>& items, double& bottom,
                                         Fit fit) const {
    std::vector<Placement> placed;
    placed.reserve(items.size());
    std::vector<std::pair<double, double>> shifts; // (design bottom of a growing item, growth)
    for (const ReportItem& item : items) {
        placed.push_back(layoutItem(item, fit));
        const double growth = placed.back().height - item.box.height;
        if (item.kind == ReportItem::Kind::Region || placed.back().wraps) {
            shifts.emplace_back(item.box.y + item.box.height, growth);
        }
    }
    for (Placement& at : placed) {
        for (const auto& [growingBottom, growth] : shifts) {
            if (at.item->box.y >= growingBottom - 1e-9) {
                at.top += growth;
            }
        }
        if (at.item->visible) {
            bottom = std::max(bottom, at.top + at.height);
        }
    }
    return placed;
}

BandLayout Pass::layoutBand(const Band& band, Fit fit) const {
    BandLayout layout;
    double itemsBottom = 0;
    layout.items = layoutItems(band.items, itemsBottom, fit);
    double regionsGrowth = 0;
    for (const Placement& at : layout.items) {
        if (at.item->kind == ReportItem::Kind::Region) {
            regionsGrowth += at.height - at.item->box.height;
        }
    }
    layout.height = std::max({0.0, band.heightMm + regionsGrowth, itemsBottom});
    return layout;
}

void Pass::placeItems(const std::vector<Placement>& placed, double left, double top,
                      double height) {
    for (const Placement& at : placed) {
        const ReportItem& item = *at.item;
        if (!item.visible) {
            continue;
        }
        if (item.kind == ReportItem::Kind::Region) {
            placeItems(at.children, left + item.box.x, top + at.top, at.height);
            continue;
        }
        PageItem out;
        out.box = {left + item.box.x, top + at.top, item.box.width, at.height};
        switch (item.kind) {
        case ReportItem::Kind::Line:
            out.kind = PageItem::Kind::Line;
            out.penWidthMm = item.penWidthMm;
            if (item.vertical) {
                out.box.width = 0;
                out.box.height = item.stretchWithBand ? height - at.top : item.box.height;
            } else {
                out.box.height = 0;
            }
            break;
        case ReportItem::Kind::Shape:
            out.kind = PageItem::Kind::Rectangle;
            out.penWidthMm = item.outline ? item.penWidthMm : 0;
            out.filled = item.filled;
            out.fillRgb = item.fillRgb;
            if (item.stretchWithBand) {
                out.box.height = height - at.top;
            }
            break;
        case ReportItem::Kind::Image:
            if (item.image.isNull()) {
                continue;
            }
            out.kind = PageItem::Kind::Image;
            out.image = item.image;
            out.keepAspect = item.keepAspect;
            break;
        default:
            if (at.text.isEmpty()) {
                continue; // a blank text leaves no trace
            }
            out.kind = PageItem::Kind::Text;
            out.text = at.text;
            out.font = at.font;
            out.hAlign = item.hAlign;
            out.vAlign = item.vAlign;
            out.textRgb = item.textRgb;
            out.wordWrap = at.wraps || isMemo(item);
            out.awaitsPageCount = item.kind == ReportItem::Kind::SystemVariable &&
                                  (item.variable == SystemVariable::PageCount ||
                                   item.variable == SystemVariable::PageNofM);
            // Measured only for a text fitted on one line: a wrapped text, a memo and a page count
            // (never fitted, its count filled in later) carry none.
            out.measuredWidthMm = at.widthMm;
        }
        m_page.items.push_back(std::move(out));
    }
}

void Pass::printBand(Band& band, const BandSpan& role, bool mayBreakPage, bool withSubReports) {
    if (band.beforePrint) {
        band.beforePrint(band);
    }
    if (!band.visible) {
        return;
    }
    BandLayout layout = layoutBand(band);
    if (!m_dryRun) {
        // A band that no page holds whole is split where it stands: a new page would leave
        // this one's room empty and split it all the same.
        const bool fitsAPage = layout.height <= bodyBottom() - m_bodyStart + 1e-9;
        if (mayBreakPage && m_y + layout.height > bodyBottom() + 1e-9 && pageHasBody() &&
            fitsAPage) {
            newPage();
            layout = layoutBand(band); // its page number is the new page's
        }
        if (mayBreakPage && m_y + layout.height > bodyBottom() + 1e-9) {
            placeAcrossPages(layout.items, layout.height, role);
            if (withSubReports) {
                printSubReports(band);
            }
            return;
        }
        placeItems(layout.items, m_report.page.marginLeftMm, m_y, layout.height);
        recordBand(role, m_y, layout.height);
    }
    m_y += layout.height;
    if (withSubReports) {
        printSubReports(band);
    }
}

void Pass::recordBand(const BandSpan& role, double top, double height, bool continues) {
    if (height <= 1e-9) {
        return;
    }
    BandSpan span = role;
    span.top = top;
    span.height = height;
    span.continues = continues;
    span.reprinted = m_reprinting;
    m_page.bands.push_back(std::move(span));
}

// A heading printed again at the top of a page its table goes on to, saying so.
void Pass::printContinued(Band& band, const QString& itemName, const BandSpan& role) {
    m_markedItem = itemName.isEmpty() ? nullptr : band.item(itemName);
    printBand(band, role, false, false);
    m_markedItem = nullptr;
}

// The page header prints on every page. One taller than half the body (a filter that lists
// thousands of orders) prints whole once, over as many pages as it needs, and the pages after
// it repeat it held to its design: each text that wrapped there stands on one line, cut with
// a mark.
void Pass::printPageHeader() {
    Band& header = m_report.pageHeader;
    if (header.beforePrint) {
        header.beforePrint(header);
    }
    if (!header.visible) {
        return;
    }
    const BandSpan role{BandSpan::Kind::PageHeader, -1, {}, 0, 0, false, false};
    BandLayout layout = layoutBand(header);
    const double cap = (bodyBottom() - m_report.page.marginTopMm) / 2;
    if (layout.height > cap + 1e-9) {
        if (m_pageNumber == 1) {
            m_inPageHeader = true;
            placeAcrossPages(layout.items, layout.height, role);
            m_inPageHeader = false;
            return;
        }
        layout = layoutBand(header, Fit::Held);
    }
    placeItems(layout.items, m_report.page.marginLeftMm, m_y, layout.height);
    recordBand(role, m_y, layout.height);
    m_y += layout.height;
}

void Pass::printSubReports(Band& band) {
    for (SubReport& sub : band.subReports) {
        printSubReport(sub);
    }
}

// A band taller than what is left of a fresh page: its items are laid out once, then dealt
// out page by page. Wrapped text is cut between lines and goes on at the top of the next
// page, frames and rules are drawn on each page they cross, anything else that does not fit
// moves to the next page whole.
void Pass::placeAcrossPages(const std::vector<Placement>& placed, double height,
                            const BandSpan& role) {
    std::vector<PageItem> pending;
    std::swap(pending, m_page.items);
    placeItems(placed, m_report.page.marginLeftMm, 0, height);
    std::swap(pending, m_page.items);

    double offset = 0; // where this page's body starts, in the band's own coordinates
    double end = height;
    while (true) {
        const double room = bodyBottom() - m_y;
        const double cut = offset + std::max(room, 0.0);
        std::vector<PageItem> later;
        auto place = [&](PageItem item) {
            item.box.y += m_y - offset;
            m_page.items.push_back(std::move(item));
        };
        if (room <= 1e-9) {
            // A page whose header and footer leave no body: nothing would ever fit.
            throw std::runtime_error(
                QStringLiteral("Não foi possível montar o relatório: na página %1 o cabeçalho e o "
                               "rodapé de página não deixam espaço para %2.")
                    .arg(m_pageNumber)
                    .arg(bandDescription(role))
                    .toStdString());
        }
        for (PageItem& item : pending) {
            const double bottom = item.box.y + item.box.height;
            if (bottom <= cut + 1e-9) {
                place(std::move(item));
                continue;
            }
            if (item.box.y >= cut - 1e-9) {
                later.push_back(std::move(item));
                continue;
            }
            PageItem rest = item;
            rest.box.y = cut;
            if (item.kind == PageItem::Kind::Text && item.wordWrap) {
                const WrappedSplit split =
                    splitWrappedText(item.text, item.font, item.box.width, cut - item.box.y);
                if (split.head.isEmpty() && item.box.y > offset + 1e-9) {
                    // Not one line fits: all of it below, and the band reaches its foot there.
                    end = std::max(end, cut + rest.box.height);
                    later.push_back(std::move(rest));
                    continue;
                }
                rest.text = split.head.isEmpty() ? QString() : split.rest;
                item.text = split.head.isEmpty() ? item.text : split.head;
                item.box.height = cut - item.box.y;
                rest.box.height = textHeightMm(rest.text, rest.font, rest.box.width, true);
            } else if (item.kind == PageItem::Kind::Rectangle ||
                       (item.kind == PageItem::Kind::Line && item.box.width == 0)) {
                item.box.height = cut - item.box.y;
                rest.box.height = bottom - cut;
            } else if (item.box.y > offset + 1e-9) {
                later.push_back(std::move(rest));
                end = std::max(end, cut + item.box.height);
                continue;
            } else {
                // Taller than a whole page and not to be cut: placed whole, and the page's
                // check refuses it. Carried on as a rest, it would start page after page.
                place(std::move(item));
                continue;
            }
            place(std::move(item));
            if (!rest.text.isEmpty() || rest.kind != PageItem::Kind::Text) {
                end = std::max(end, rest.box.y + rest.box.height);
                later.push_back(std::move(rest));
            }
        }
        if (later.empty()) {
            recordBand(role, m_y, end - offset);
            m_y += end - offset;
            return;
        }
        recordBand(role, m_y, room, true);
        newPage();
        offset = cut;
        pending = std::move(later);
    }
}

void Pass::printSubReport(SubReport& sub) {
    if (!sub.visible || sub.pipeline == nullptr) {
        return;
    }
    DataSet* outer = m_pipeline;
    const Body body{sub.pipeline, sub.title,  sub.detail,          sub.summary,
                    sub.groups,   &sub.beforeDetail, &sub};
    if (sub.keepTogether && !m_dryRun && pageHasBody()) {
        // Measure it without placing anything, then start a new page when it fits one but
        // not what is left of this one.
        const auto totals = m_totals;
        const double start = m_y;
        m_dryRun = true;
        printBody(body);
        m_dryRun = false;
        const double height = m_y - start;
        m_y = start;
        m_totals = totals;
        if (m_y + height > bodyBottom() + 1e-9 && height <= bodyBottom() - m_bodyStart + 1e-9) {
            newPage();
        }
    }
    printBody(body);
    m_pipeline = outer;
}

void Pass::startPage() {
    ++m_pageNumber;
    m_page = Page{};
    m_page.number = m_pageNumber;
    m_page.widthMm = m_report.page.widthMm;
    m_page.heightMm = m_report.page.heightMm;
    const PageSetup& setup = m_report.page;
    m_page.printable = {setup.marginLeftMm, setup.marginTopMm,
                        setup.widthMm - setup.marginLeftMm - setup.marginRightMm,
                        setup.heightMm - setup.marginTopMm - setup.marginBottomMm};
    m_y = m_report.page.marginTopMm;
    m_bodyStart = m_y;
    if (m_inPageHeader) {
        return; // the page header's own next page
    }
    // Page headers and footers read the main pipeline, also on pages a sub-report starts.
    DataSet* current = m_pipeline;
    m_pipeline = m_report.pipeline;
    printPageHeader();
    m_pipeline = current;
    m_bodyStart = m_y;
}

void Pass::finishPage() {
    Band& footer = m_report.pageFooter;
    if (footer.beforePrint) {
        footer.beforePrint(footer);
    }
    if (footer.visible) {
        const double top = m_report.page.heightMm - m_report.page.marginBottomMm - footer.heightMm;
        DataSet* current = m_pipeline;
        m_pipeline = m_report.pipeline;
        placeItems(layoutBand(footer).items, m_report.page.marginLeftMm, top, footer.heightMm);
        recordBand({BandSpan::Kind::PageFooter, -1, {}, 0, 0, false, false}, top,
                   footer.heightMm);
        m_pipeline = current;
    }
    // Every page is checked before it leaves: a fault in the page rules stops the run rather
    // than write rows where no one sees them.
    const QString fault = pageLayoutFault(m_page);
    if (!fault.isEmpty()) {
        throw std::runtime_error(
            (QStringLiteral("Não foi possível montar o relatório. ") + fault).toStdString());
    }
    m_sink.addPage(std::move(m_page));
    m_page = Page{};
}

// A new page, with the headings of every table whose rows go on to it: the titles of the
// sub-reports that repeat theirs and the headers of the open groups that reprint.
void Pass::newPage() {
    finishPage();
    startPage();
    if (m_reprinting) {
        return;
    }
    m_reprinting = true;
    DataSet* current = m_pipeline;
    const std::vector<OpenBody> open = m_open;
    for (const OpenBody& at : open) {
        const Body& body = *at.body;
        m_pipeline = body.pipeline;
        const QString subName = body.sub != nullptr ? body.sub->name : QString();
        if (body.sub != nullptr && body.sub->repeatTitleOnNewPage) {
            printContinued(body.title, body.sub->continuedItem,
                           {BandSpan::Kind::Title, -1, subName, 0, 0, false, false});
        }
        for (int g = 0; g < at.openGroups; ++g) {
            Group& group = body.groups[static_cast<std::size_t>(g)];
            if (group.reprintHeaderOnNewPage) {
                Band& heading = group.continuationHeader.items.empty() ? group.header
                                                                       : group.continuationHeader;
                printContinued(heading, group.continuedItem,
                               {BandSpan::Kind::GroupHeader, g, subName, 0, 0, false, false});
            }
        }
    }
    m_pipeline = current;
    m_reprinting = false;
    m_bodyStart = m_y;
}

void Pass::accumulate(const Body& body) {
    auto add = [this](const std::vector<ReportItem>& items, auto& self) -> void {
        for (const ReportItem& item : items) {
            self(item.children, self);
            if (item.kind != ReportItem::Kind::Calc) {
                continue;
            }
            if (item.calculation == Calculation::Count) {
                if (item.field.isEmpty() || !m_pipeline->fieldValue(item.field).isNull()) {
                    m_totals[&item] += 1;
                }
            } else {
                m_totals[&item] += m_pipeline->fieldValue(item.field).toDouble();
            }
        }
    };
    for (const Group& group : body.groups) {
        add(group.header.items, add);
        add(group.footer.items, add);
    }
    for (const Band* band : {&body.title, &body.detail, &body.summary}) {
        add(band->items, add);
    }
    if (body.pipeline == m_report.pipeline) {
        add(m_report.pageFooter.items, add);
        add(m_report.pageHeader.items, add);
    }
}

void Pass::resetCalculations(int group) {
    for (auto& [item, total] : m_totals) {
        if (item->resetGroup == group) {
            total = 0;
        }
    }
}

// The height a group takes from its header at firstRow to its footer: its inner groups'
// headers and footers and its rows. Measured without placing anything or firing events.
double Pass::groupHeight(const Body& body, int group, qsizetype firstRow) {
    DataSet* data = body.pipeline;
    const int groups = static_cast<int>(body.groups.size());
    const qsizetype rows = data->recordCount();
    const qsizetype start = data->recNo();
    auto key = [&](int g) {
        return data->fieldValue(body.groups[static_cast<std::size_t>(g)].breakField);
    };
    data->setRecNo(firstRow + 1);
    const Value groupKey = key(group);
    std::vector<Value> previous(static_cast<std::size_t>(groups));
    double height = 0;
    qsizetype row = firstRow;
    for (; row < rows; ++row) {
        data->setRecNo(row + 1);
        if (row > firstRow && !(key(group) == groupKey)) {
            break;
        }
        int firstBreak = row == firstRow ? group : groups;
        for (int g = group; g < groups && row > firstRow; ++g) {
            if (!(key(g) == previous[static_cast<std::size_t>(g)])) {
                firstBreak = g;
                break;
            }
        }
        for (int g = groups - 1; g >= firstBreak && row > firstRow; --g) {
            height +=
                bandHeight(body.groups[static_cast<std::size_t>(g)].footer, Fit::DesignHeight);
        }
        for (int g = firstBreak; g < groups; ++g) {
            previous[static_cast<std::size_t>(g)] = key(g);
            height +=
                bandHeight(body.groups[static_cast<std::size_t>(g)].header, Fit::DesignHeight);
        }
        height += bandHeight(body.detail, Fit::DesignHeight);
    }
    data->setRecNo(row);
    for (int g = groups - 1; g >= group; --g) {
        height += bandHeight(body.groups[static_cast<std::size_t>(g)].footer, Fit::DesignHeight);
    }
    data->setRecNo(start);
    return height;
}

// Whether the headers of the groups that break at this row, from the outermost, start on a
// new page. Decided before the first of them prints, so that no header is left at a page's
// foot: an inner group's new page on break is taken before the outer headers; a group kept
// together moves with the headers above it when it fits a page but not what is left of this
// one; and every header goes with the headers below it and the first row.
bool Pass::breakStartsNewPage(const Body& body, int firstBreak, qsizetype row) {
    const double room = bodyBottom() - m_y;
    const double page = bodyBottom() - m_bodyStart;
    double headers = 0; // of the groups that break, above the one at hand
    bool newPage = false;
    for (int g = firstBreak; g < static_cast<int>(body.groups.size()) && !newPage; ++g) {
        Group& group = body.groups[static_cast<std::size_t>(g)];
        if (group.newPageOnBreak && row > 0) {
            newPage = true;
        } else if (group.keepTogether) {
            const double whole = headers + groupHeight(body, g, row);
            newPage = whole <= page + 1e-9 && whole > room + 1e-9;
        }
        headers += group.header.visible ? bandHeight(group.header) : 0;
    }
    body.pipeline->setRecNo(row + 1);
    return newPage || headers + bandHeight(body.detail) > room + 1e-9;
}

// A table's title never stands alone at a page's foot: when it and the bands of its first row
// do not fit what is left, and would fit a page, the table starts on the next.
void Pass::keepTitleWithFirstRow(const Body& body) {
    if (m_dryRun || !pageHasBody() || !body.title.visible) {
        return;
    }
    double height = bandHeight(body.title);
    if (body.pipeline != nullptr && !body.pipeline->isEmpty()) {
        body.pipeline->setRecNo(1);
        for (const Group& group : body.groups) {
            height += group.header.visible ? bandHeight(group.header) : 0;
        }
        height += bandHeight(body.detail);
    }
    if (m_y + height > bodyBottom() + 1e-9 && height <= bodyBottom() - m_bodyStart + 1e-9) {
        newPage();
    }
}

void Pass::printBody(const Body& body) {
    DataSet* data = body.pipeline;
    m_pipeline = data;
    const QString subName = body.sub != nullptr ? body.sub->name : QString();
    auto role = [&](BandSpan::Kind kind, int group = -1) {
        return BandSpan{kind, group, subName, 0, 0, false, false};
    };
    if (body.sub != nullptr && body.sub->repeatTitleOnNewPage) {
        keepTitleWithFirstRow(body);
        m_pipeline = data;
    }
    printBand(body.title, role(BandSpan::Kind::Title));
    const qsizetype rows = data != nullptr ? data->recordCount() : 0;
    const int groups = static_cast<int>(body.groups.size());
    std::vector<Value> previous(static_cast<std::size_t>(groups));
    const std::size_t open = m_open.size();
    m_open.push_back({&body, 0});
    auto footers = [&](int downTo) {
        for (int g = groups - 1; g >= downTo; --g) {
            m_open[open].openGroups = g;
            printBand(body.groups[static_cast<std::size_t>(g)].footer,
                      role(BandSpan::Kind::GroupFooter, g));
        }
    };
    for (qsizetype row = 0; row < rows; ++row) {
        data->setRecNo(row + 1);
        int firstBreak = row == 0 ? 0 : groups;
        for (int g = 0; g < groups && row > 0; ++g) {
            if (!(data->fieldValue(body.groups[static_cast<std::size_t>(g)].breakField) ==
                  previous[static_cast<std::size_t>(g)])) {
                firstBreak = g; // an outer break breaks every inner group
                break;
            }
        }
        if (row > 0 && firstBreak < groups) {
            data->setRecNo(row); // footers show the group's last row
            footers(firstBreak);
            data->setRecNo(row + 1);
            m_pipeline = data;
        }
        if (firstBreak < groups && pageHasBody() && !m_dryRun &&
            breakStartsNewPage(body, firstBreak, row)) {
            newPage();
        }
        for (int g = firstBreak; g < groups; ++g) {
            Group& group = body.groups[static_cast<std::size_t>(g)];
            previous[static_cast<std::size_t>(g)] = data->fieldValue(group.breakField);
            if (group.beforeHeaderGenerate) {
                group.beforeHeaderGenerate();
            }
            resetCalculations(g);
            printBand(group.header, role(BandSpan::Kind::GroupHeader, g));
            m_open[open].openGroups = g + 1;
            m_pipeline = data;
        }
        accumulate(body);
        if (body.beforeDetail != nullptr && *body.beforeDetail) {
            (*body.beforeDetail)();
        }
        printBand(body.detail, role(BandSpan::Kind::Detail));
        m_pipeline = data;
    }
    if (rows > 0) {
        footers(0);
    }
    m_open.resize(open);
    printBand(body.summary, role(BandSpan::Kind::Summary));
}

int Pass::run() {
    m_printedAt =
        m_report.printedAt.isValid() ? m_report.printedAt : platform::data::Clock::computerNow();
    if (m_report.beforeGenerate) {
        m_report.beforeGenerate();
    }
    m_pipeline = m_report.pipeline;
    startPage();
    printBody(Body{m_report.pipeline, m_report.title, m_report.detail, m_report.summary,
                   m_report.groups, nullptr, nullptr});
    finishPage();
    return m_pageNumber;
}

} // namespace

int generateReport(Report& report, PageSink& sink) {
    if (!printsPageCount(report) || sink.fillsInPageCount()) {
        const int pageCount = Pass(report, sink).run();
        sink.pageCountKnown(pageCount);
        return pageCount;
    }
    PageStore store;
    const int pageCount = Pass(report, store).run();
    const QString count = QString::number(pageCount);
    store.takePages([&](Page&& page) {
        for (PageItem& item : page.items) {
            if (item.awaitsPageCount) {
                item.text = item.text.arg(count);
                item.awaitsPageCount = false;
            }
        }
        sink.addPage(std::move(page));
    });
    sink.pageCountKnown(pageCount);
    return pageCount;
}

} // namespace platform::report
