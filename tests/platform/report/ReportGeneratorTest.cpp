#include "platform/report/ReportGenerator.h"

#include "ConferePaginas.h"

#include "platform/report/ReportItems.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

using platform::data::DataSet;
using platform::data::Field;
using platform::data::FieldType;
using platform::data::Value;
using namespace platform::report;

namespace {

// Rows of (line, order, weight): two lines, the first with orders 1 and 2.
DataSet weighings(const std::vector<std::tuple<const char*, int, double>>& rows) {
    std::vector<Value> cells;
    for (const auto& [line, order, weight] : rows) {
        cells.push_back(Value::text(QString::fromUtf8(line)));
        cells.push_back(Value::int32(order));
        cells.push_back(Value::float64(weight));
    }
    return DataSet({{QStringLiteral("LINHA"), FieldType::Text},
                    {QStringLiteral("OP"), FieldType::Int32},
                    {QStringLiteral("PESO"), FieldType::Float64}},
                   std::move(cells));
}

ReportItem label(const QString& name, const QString& text, double x, double y, double width = 40) {
    ReportItem item;
    item.kind = ReportItem::Kind::Label;
    item.name = name;
    item.text = text;
    item.box = {x, y, width, 4};
    return item;
}

ReportItem dataText(const QString& field, double x, const QString& format = {}) {
    ReportItem item;
    item.kind = ReportItem::Kind::DataText;
    item.name = field;
    item.field = field;
    item.displayFormat = format;
    item.box = {x, 0, 30, 4};
    return item;
}

ReportItem calc(const QString& name, Calculation calculation, int resetGroup) {
    ReportItem item;
    item.kind = ReportItem::Kind::Calc;
    item.name = name;
    item.field = QStringLiteral("PESO");
    item.calculation = calculation;
    item.resetGroup = resetGroup;
    item.displayFormat =
        calculation == Calculation::Sum ? QStringLiteral("#,0.000;-#,0.000") : QString();
    item.box = {100, 0, 30, 4};
    return item;
}

struct Placed {
    int page;
    QString text;
    double y;
};

// The texts of every page in reading order.
std::vector<Placed> texts(const PageCollector& pages) {
    std::vector<Placed> result;
    for (const Page& page : pages.pages) {
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Kind::Text) {
                result.push_back({page.number, item.text, item.box.y});
            }
        }
    }
    return result;
}

QStringList textsOf(const PageCollector& pages, int page) {
    QStringList result;
    for (const Placed& placed : texts(pages)) {
        if (placed.page == page) {
            result << placed.text;
        }
    }
    return result;
}

// A report of weighings grouped by line and order, with weight totals per order, per line and
// in all, a page header and a "page N of M" footer, on short pages.
class Weighings : public ::testing::Test {
protected:
    void build(double pageHeightMm) {
        report.pipeline = &data;
        report.printedAt = QDateTime(QDate(2026, 12, 15), QTime(8, 30));
        report.page.heightMm = pageHeightMm;
        report.pageHeader.heightMm = 6;
        report.pageHeader.items.push_back(
            label(QStringLiteral("titulo"), QStringLiteral("Pesagens"), 0, 0));
        report.pageFooter.heightMm = 5;
        ReportItem pageNumbers;
        pageNumbers.kind = ReportItem::Kind::SystemVariable;
        pageNumbers.variable = SystemVariable::PageNofM;
        pageNumbers.box = {150, 0, 40, 4};
        report.pageFooter.items.push_back(pageNumbers);
        report.detail.heightMm = 5;
        report.detail.items.push_back(
            dataText(QStringLiteral("PESO"), 10, QStringLiteral("#,0.000;-#,0.000")));
        Group line;
        line.breakField = QStringLiteral("LINHA");
        line.header.heightMm = 5;
        line.header.items.push_back(dataText(QStringLiteral("LINHA"), 0));
        line.footer.heightMm = 5;
        line.footer.items.push_back(
            label(QStringLiteral("rotuloLinha"), QStringLiteral("Total linha"), 0, 0));
        line.footer.items.push_back(calc(QStringLiteral("totalLinha"), Calculation::Sum, 0));
        Group order;
        order.breakField = QStringLiteral("OP");
        order.header.heightMm = 5;
        order.header.items.push_back(dataText(QStringLiteral("OP"), 5));
        order.footer.heightMm = 5;
        order.footer.items.push_back(calc(QStringLiteral("totalOp"), Calculation::Sum, 1));
        order.footer.items.push_back(calc(QStringLiteral("pecasOp"), Calculation::Count, 1));
        report.groups = {line, order};
        report.summary.heightMm = 5;
        report.summary.items.push_back(calc(QStringLiteral("total"), Calculation::Sum, -1));
    }

    DataSet data =
        weighings({{"L1", 101, 10.5}, {"L1", 101, 20}, {"L1", 102, 5}, {"L2", 102, 1.25}});
    Report report;
    PageCollector pages;
};

TEST_F(Weighings, GroupsBreakAndTotalAtEveryLevel) {
    build(297);
    EXPECT_EQ(testsupport::geraPaginas(report, pages), 1);
    EXPECT_EQ(
        textsOf(pages, 1),
        (QStringList{"Pesagens",    "L1",           "101",   "10,500",
                     "20,000",      "30,500",       "2", // order 101 of line 1
                     "102",         "5,000",        "5,000", "1",
                     "Total linha", "35,500", // order 102, line 1 total
                     "L2",          "102",          "1,250", "1,250",
                     "1",           "Total linha",  "1,250", // the outer break breaks the inner
                     "36,750",      "Página 1 de 1"}));
}

TEST_F(Weighings, PagesBreakWhereTheBodyIsFullAndCountThemselves) {
    build(10 + 6 + 5 * 4 + 5 + 10); // margins, header, four bands, footer
    const int count = testsupport::geraPaginas(report, pages);
    ASSERT_GT(count, 1);
    for (const Page& page : pages.pages) {
        const QStringList onPage = textsOf(pages, page.number);
        EXPECT_EQ(onPage.front(), QStringLiteral("Pesagens")) << "page header on every page";
        EXPECT_EQ(onPage.back(), QStringLiteral("Página %1 de %2").arg(page.number).arg(count));
        for (const Placed& placed : texts(pages)) {
            if (placed.page == page.number && placed.text.startsWith(QLatin1String("Página"))) {
                EXPECT_NEAR(placed.y, page.heightMm - 10 - 5, 1e-6)
                    << "the footer stands at the bottom";
            }
        }
    }
    EXPECT_EQ(textsOf(pages, count).at(textsOf(pages, count).size() - 2), QStringLiteral("36,750"));
}

// A sink that fills the count in itself (the PDF writer) gets every page as layout finishes it,
// the count's text still open, and then the count; any other sink gets the count filled in.
TEST_F(Weighings, ASinkThatFillsInTheCountGetsItsTextOpenAndTheCountLast) {
    struct FillsIn : PageCollector {
        bool fillsInPageCount() const override { return true; }
        void pageCountKnown(int count) override { told.emplace_back(count, int(pages.size())); }
        std::vector<std::pair<int, int>> told; // the count, and how many pages had come then
    };
    build(10 + 6 + 5 * 4 + 5 + 10);
    FillsIn open;
    const int count = generateReport(report, open);
    ASSERT_GT(count, 1);
    EXPECT_EQ(open.told, (std::vector<std::pair<int, int>>{{count, count}}));
    for (const Page& page : open.pages) {
        int counts = 0;
        for (const PageItem& item : page.items) {
            if (item.awaitsPageCount) {
                ++counts;
                EXPECT_EQ(item.text, QStringLiteral("Página %1 de %2").arg(page.number));
            }
        }
        EXPECT_EQ(counts, 1) << "page " << page.number;
    }
    // The same report to a sink that does not: the texts filled in, nothing left open.
    const int again = testsupport::geraPaginas(report, pages);
    EXPECT_EQ(again, count);
    for (const Page& page : pages.pages) {
        for (const PageItem& item : page.items) {
            EXPECT_FALSE(item.awaitsPageCount) << "page " << page.number;
        }
    }
}

TEST_F(Weighings, NewPageOnBreakAndHeadersReprintedOnFollowingPages) {
    build(297);
    report.groups[0].newPageOnBreak = true;
    EXPECT_EQ(testsupport::geraPaginas(report, pages), 2);
    EXPECT_EQ(textsOf(pages, 2).at(1), QStringLiteral("L2"));

    PageCollector shortPages;
    report = Report{};
    build(10 + 6 + 5 * 3 + 5 + 10);
    report.groups[0].reprintHeaderOnNewPage = true;
    testsupport::geraPaginas(report, shortPages);
    ASSERT_GT(shortPages.pages.size(), 1u);
    EXPECT_EQ(textsOf(shortPages, 2).at(1), QStringLiteral("L1"))
        << "the line header starts the next page";
}

// Kept together or not, a header that would stand alone at the page's end moves to the next
// page with its first row.
TEST_F(Weighings, AHeaderThatWouldStandAloneAtTheEndMovesWithItsFirstRow) {
    for (const bool keepTogether : {false, true}) {
        SCOPED_TRACE(keepTogether);
        // Room for the header of line 1, order 1, two rows, order footer and order 2's header.
        report = Report{};
        build(10 + 6 + 5 * 6 + 5 + 10);
        report.groups[1].keepTogether = keepTogether;
        PageCollector kept;
        testsupport::geraPaginas(report, kept);
        EXPECT_FALSE(textsOf(kept, 1).contains(QStringLiteral("102")));
        EXPECT_EQ(textsOf(kept, 2).at(1), QStringLiteral("102"));
    }
}

TEST_F(Weighings, KeepTogetherMovesAWholeGroupThatFitsAPage) {
    // Room for seven bands: after order 101 two are left, enough for order 102's header and
    // first row but not for its footer as well.
    build(10 + 6 + 5 * 7 + 5 + 10);
    report.groups[1].keepTogether = true;
    testsupport::geraPaginas(report, pages);
    EXPECT_FALSE(textsOf(pages, 1).contains(QStringLiteral("102")));
    EXPECT_EQ(textsOf(pages, 2).mid(1, 4), (QStringList{"102", "5,000", "5,000", "1"}));
}

TEST_F(Weighings, EventsChangeTextsAndVisibilityAtPrintTime) {
    build(297);
    QStringList firstRows;
    report.groups[1].beforeHeaderGenerate = [&] {
        firstRows << report.pipeline->fieldValue(QStringLiteral("PESO")).toString();
    };
    report.groups[0].footer.beforePrint = [&](Band& band) {
        band.item(QStringLiteral("rotuloLinha"))->text =
            QStringLiteral("Total %1")
                .arg(report.pipeline->fieldValue(QStringLiteral("LINHA")).toString());
    };
    report.pageHeader.beforePrint = [](Band& band) {
        band.item(QStringLiteral("titulo"))->visible = false;
    };
    int generations = 0;
    report.beforeGenerate = [&] {
        ++generations;
    };
    testsupport::geraPaginas(report, pages);
    // Once, though the footer prints page N of M: the count waits for the one pass to end.
    EXPECT_EQ(firstRows, (QStringList{"10.5", "5", "1.25"}))
        << "each order's header sees its first row";
    const QStringList onPage = textsOf(pages, 1);
    EXPECT_TRUE(onPage.contains(QStringLiteral("Total L1")));
    EXPECT_TRUE(onPage.contains(QStringLiteral("Total L2")));
    EXPECT_FALSE(onPage.contains(QStringLiteral("Pesagens"))) << "a hidden item leaves no trace";
    EXPECT_EQ(generations, 1) << "page N of M is laid out in one pass";
}

TEST(ReportLayout, AGrowingMemoPushesTheNextBandDownAndLinesStretch) {
    DataSet data(
        {{QStringLiteral("OBS"), FieldType::Text}},
        {Value::text(QStringLiteral("uma observação longa o bastante para ocupar várias linhas "
                                    "numa coluna estreita de vinte milímetros")),
         Value::text(QStringLiteral("curta"))});
    Report report;
    report.pipeline = &data;
    ReportItem memo;
    memo.kind = ReportItem::Kind::DataMemo;
    memo.field = QStringLiteral("OBS");
    memo.growDownward = true;
    memo.box = {0, 0, 20, 4};
    ReportItem rule;
    rule.kind = ReportItem::Kind::Line;
    rule.vertical = true;
    rule.stretchWithBand = true;
    rule.box = {25, 0, 0, 4};
    report.detail.heightMm = 4;
    report.detail.items = {memo, rule};
    PageCollector pages;
    testsupport::geraPaginas(report, pages);
    const auto& items = pages.pages.at(0).items;
    ASSERT_EQ(items.size(), 4u);
    const double grown = items[0].box.height;
    EXPECT_GT(grown, 3 * lineHeightMm(memo.font));
    EXPECT_NEAR(items[1].box.height, grown, 1e-6) << "the line takes the band's height";
    EXPECT_NEAR(items[2].box.y, items[0].box.y + grown, 1e-6)
        << "the next row starts below the memo";
    EXPECT_NEAR(items[3].box.height, 4, 1e-6);
}

// A band with a region holding a memo, and a label below the region.
Report regionReport(DataSet& data, bool regionVisible) {
    Report report;
    report.pipeline = &data;
    ReportItem memo;
    memo.kind = ReportItem::Kind::DataMemo;
    memo.field = QStringLiteral("OBS");
    memo.growDownward = true;
    memo.box = {0, 0, 20, 4};
    ReportItem region;
    region.kind = ReportItem::Kind::Region;
    region.name = QStringLiteral("observacao");
    region.visible = regionVisible;
    region.box = {0, 2, 30, 5};
    region.children = {memo};
    report.detail.heightMm = 12;
    report.detail.items = {label(QStringLiteral("acima"), QStringLiteral("acima"), 40, 0), region,
                           label(QStringLiteral("abaixo"), QStringLiteral("abaixo"), 0, 8)};
    return report;
}

TEST(ReportLayout, ARegionGrowsOrVanishesAndMovesWhatStandsBelowIt) {
    DataSet data(
        {{QStringLiteral("OBS"), FieldType::Text}},
        {Value::text(QStringLiteral("texto comprido que ocupa várias linhas numa coluna estreita "
                                    "de vinte milímetros de largura"))});
    const double grown = textHeightMm(data.value(0, 0).toString(), FontSpec{}, 20, true);
    ASSERT_GT(grown, 5);
    Report shown = regionReport(data, true);
    PageCollector pages;
    testsupport::geraPaginas(shown, pages);
    const auto& items = pages.pages.at(0).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[1].box.y, 10 + 2, 1e-6) << "the region's memo at the region's place";
    EXPECT_NEAR(items[2].box.y, 10 + 8 + (grown - 5), 1e-6)
        << "the label below moves by the growth";

    Report hidden = regionReport(data, false);
    PageCollector none;
    testsupport::geraPaginas(hidden, none);
    ASSERT_EQ(none.pages.at(0).items.size(), 2u);
    EXPECT_NEAR(none.pages.at(0).items[0].box.y, 10, 1e-6) << "what stands above stays";
    EXPECT_NEAR(none.pages.at(0).items[1].box.y, 10 + 8 - 5, 1e-6)
        << "the label takes the hidden region's room";
}

TEST(ReportLayout, SubReportsPrintInlineAndKeepTogetherWhenAsked) {
    DataSet main({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1), Value::int32(2)});
    DataSet legend({{QStringLiteral("SIGLA"), FieldType::Text}},
                   {Value::text(QStringLiteral("UE")), Value::text(QStringLiteral("MI")),
                    Value::text(QStringLiteral("CHI"))});
    auto build = [&](double pageHeight, bool keep) {
        Report report;
        report.pipeline = &main;
        report.page.heightMm = pageHeight;
        report.detail.heightMm = 5;
        report.detail.items = {dataText(QStringLiteral("N"), 0)};
        report.summary.heightMm = 5;
        report.summary.items = {label(QStringLiteral("fim"), QStringLiteral("Resumo"), 0, 0)};
        // The footer reads the main pipeline, also on a page the sub-report runs onto.
        report.pageFooter.heightMm = 5;
        report.pageFooter.items = {dataText(QStringLiteral("N"), 50)};
        SubReport sub;
        sub.name = QStringLiteral("legenda");
        sub.keepTogether = keep;
        sub.pipeline = &legend;
        sub.title.heightMm = 5;
        sub.title.items = {label(QStringLiteral("t"), QStringLiteral("Legenda"), 0, 0)};
        sub.detail.heightMm = 5;
        sub.detail.items = {dataText(QStringLiteral("SIGLA"), 0)};
        ReportItem count = calc(QStringLiteral("n"), Calculation::Count, -1);
        count.field.clear();
        sub.summary.heightMm = 5;
        sub.summary.items = {count};
        report.summary.subReports.push_back(sub);
        return report;
    };
    Report report = build(297, false);
    int details = 0;
    report.subReport(QStringLiteral("legenda"))->beforeDetail = [&] {
        ++details;
    };
    PageCollector pages;
    testsupport::geraPaginas(report, pages);
    EXPECT_EQ(textsOf(pages, 1),
              (QStringList{"1", "2", "Resumo", "Legenda", "UE", "MI", "CHI", "3", "2"}));
    EXPECT_EQ(details, 3);

    // Room for the two rows, the summary and two of the legend's five bands.
    Report split = build(10 + 5 * 5 + 5 + 10, false);
    PageCollector splitPages;
    testsupport::geraPaginas(split, splitPages);
    EXPECT_EQ(textsOf(splitPages, 1), (QStringList{"1", "2", "Resumo", "Legenda", "UE", "2"}));
    EXPECT_EQ(textsOf(splitPages, 2), (QStringList{"MI", "CHI", "3", "2"}));
    Report kept = build(10 + 5 * 5 + 5 + 10, true);
    PageCollector keptPages;
    testsupport::geraPaginas(kept, keptPages);
    EXPECT_EQ(textsOf(keptPages, 1), (QStringList{"1", "2", "Resumo", "2"}));
    EXPECT_EQ(textsOf(keptPages, 2), (QStringList{"Legenda", "UE", "MI", "CHI", "3", "2"}));
}

TEST(ReportLayout, AnEmptyPipelinePrintsTitleAndSummaryOnOnePage) {
    DataSet empty({{QStringLiteral("A"), FieldType::Text}}, {});
    Report report;
    report.pipeline = &empty;
    report.title.heightMm = 5;
    report.title.items.push_back(label(QStringLiteral("t"), QStringLiteral("Título"), 0, 0));
    report.summary.heightMm = 5;
    report.summary.items.push_back(label(QStringLiteral("s"), QStringLiteral("Nada"), 0, 0));
    Group group;
    group.breakField = QStringLiteral("A");
    group.header.heightMm = 5;
    group.header.items.push_back(label(QStringLiteral("h"), QStringLiteral("cabeçalho"), 0, 0));
    report.groups.push_back(group);
    PageCollector pages;
    EXPECT_EQ(testsupport::geraPaginas(report, pages), 1);
    EXPECT_EQ(textsOf(pages, 1), (QStringList{"Título", "Nada"}));
}

} // namespace

// Screens reach any item by name at print time, wherever the layout put it.
TEST(ReportModelLookup, AnItemIsFoundByNameInEveryBandGroupRegionAndSubReport) {
    using namespace platform::report::items;
    const FontSpec font = arial(8);
    Report report;
    report.pageHeader.items.push_back(label(QStringLiteral("header"), {}, {}, font));
    report.pageFooter.items.push_back(
        systemVariable(QStringLiteral("footer"), SystemVariable::PageNofM, {}, font));
    report.groups.emplace_back();
    report.groups[0].footer.items.push_back(
        region(QStringLiteral("box"), {}, {memo(QStringLiteral("inRegion"), {}, {}, font)}));
    SubReport legend;
    legend.name = QStringLiteral("legend");
    legend.groups.emplace_back();
    legend.groups[0].header.items.push_back(label(QStringLiteral("inSubGroup"), {}, {}, font));
    SubReport inner;
    inner.name = QStringLiteral("inner");
    inner.summary.items.push_back(image(QStringLiteral("nested"), {}));
    legend.detail.subReports.push_back(inner);
    report.summary.subReports.push_back(legend);

    for (const char* name : {"header", "footer", "box", "inRegion", "inSubGroup", "nested"}) {
        const ReportItem* found = report.findItem(QString::fromLatin1(name));
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->name, QString::fromLatin1(name));
    }
    EXPECT_EQ(report.item(QStringLiteral("nested")).kind, ReportItem::Kind::Image);
    EXPECT_EQ(report.subReport(QStringLiteral("inner"))->summary.items.size(), 1u);
    EXPECT_EQ(report.findItem(QStringLiteral("missing")), nullptr);
    EXPECT_THROW(report.item(QStringLiteral("missing")), std::logic_error);
}

// An observation of eighty lines in a framed region of the summary: it runs on over the next
// pages, every line printed once and inside the body, the frame drawn on each page it crosses,
// the page header and footer on every page, and what follows below its end.
TEST(ReportLayout, AMemoPastThePageEndGoesOnOverTheNextPages) {
    using namespace platform::report::items;
    QStringList linhas;
    for (int i = 1; i <= 80; ++i) {
        linhas << QStringLiteral("Linha %1 da observação").arg(i, 2, 10, QLatin1Char('0'));
    }
    DataSet one({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1)});
    Report report;
    report.pipeline = &one;
    report.page = PageSetup{210, 148, 10, 10, 10, 10};
    report.pageHeader.heightMm = 8;
    report.pageHeader.items = {
        label(QStringLiteral("cab"), QStringLiteral("Cabeçalho"), {}, arial(8))};
    report.pageHeader.items[0].box = {0, 0, 60, 4};
    report.pageFooter.heightMm = 5;
    report.pageFooter.items = {
        systemVariable(QStringLiteral("pag"), SystemVariable::PageNumber, {0, 0, 20, 4}, arial(8))};
    ReportItem frame = shape(QStringLiteral("moldura"), {0, 0, 190, 10});
    frame.stretchWithBand = true;
    report.summary.heightMm = 12;
    report.summary.items = {
        region(QStringLiteral("obs"), {0, 1, 190, 10},
               {frame, memo(QStringLiteral("texto"), linhas.join(QLatin1Char('\n')), {1, 1, 188, 4},
                            arial(8))}),
        label(QStringLiteral("fim"), QStringLiteral("Depois da observação"), {0, 12, 60, 4},
              arial(8))};

    PageCollector pages;
    testsupport::geraPaginas(report, pages);
    ASSERT_GE(pages.pages.size(), 3u);
    const double bodyBottom = 148 - 10 - 5;
    QStringList printed;
    for (const Page& page : pages.pages) {
        int frames = 0;
        bool header = false;
        bool footer = false;
        for (const PageItem& item : page.items) {
            header = header || item.text == QStringLiteral("Cabeçalho");
            footer = footer || item.text == QString::number(page.number);
            if (item.kind == PageItem::Kind::Rectangle) {
                ++frames;
                EXPECT_LE(item.box.y + item.box.height, bodyBottom + 1e-6);
            }
            if (item.wordWrap) {
                printed << item.text.split(QLatin1Char('\n'));
                EXPECT_LE(item.box.y + item.box.height, bodyBottom + 1e-6) << page.number;
                EXPECT_LE(item.box.y + textHeightMm(item.text, item.font, item.box.width, true),
                          bodyBottom + 1e-6)
                    << "page " << page.number << " prints past its body";
            }
        }
        EXPECT_TRUE(header && footer) << "page " << page.number;
        EXPECT_EQ(frames, 1) << "the frame on every page the region crosses, page " << page.number;
    }
    EXPECT_EQ(printed, linhas) << "every line once, in order";
    const Page& last = pages.pages.back();
    const auto fim = std::find_if(last.items.begin(), last.items.end(), [](const PageItem& i) {
        return i.text == QStringLiteral("Depois da observação");
    });
    ASSERT_NE(fim, last.items.end()) << "what follows the region comes after its end";
}

// A band taller than the page, cut at the body's foot, with every kind of item near the cut: an
// image, a label and a memo that cannot be cut move whole to the next page, a memo is cut
// between its lines, a frame is drawn on both pages. Nothing prints past the body, and the band
// that follows starts below everything the tall band moved (the cut is 115 mm into the band, its
// foot 118).
TEST(ReportLayout, ATallBandCutAcrossPagesEndsBelowWhatItMoved) {
    using namespace platform::report::items;
    const QString tresLinhas = QStringLiteral("primeira linha\nsegunda linha\nterceira linha");
    DataSet one({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1)});
    Report report;
    report.pipeline = &one;
    report.page = PageSetup{210, 148, 10, 10, 10, 10};
    report.pageHeader.heightMm = 8;
    report.pageFooter.heightMm = 5;
    ReportItem frame = shape(QStringLiteral("moldura"), {0, 0, 190, 118});
    // The tallest of what moves: the band's foot on the next page is the image's.
    ReportItem logo = image(QStringLiteral("logo"), {0.5, 104, 15, 12}, false);
    logo.image = QImage(10, 8, QImage::Format_RGB32);
    logo.image.fill(Qt::black);
    report.detail.heightMm = 118;
    report.detail.items = {
        frame, logo,
        label(QStringLiteral("atravessa"), QStringLiteral("atravessa"), {20, 113, 40, 5}, arial(8)),
        memo(QStringLiteral("inteiro"), tresLinhas, {70, 114.5, 50, 4}, arial(8)),
        memo(QStringLiteral("cortado"), tresLinhas, {130, 111, 50, 4}, arial(8))};
    report.summary.heightMm = 4;
    report.summary.items = {
        label(QStringLiteral("depois"), QStringLiteral("depois"), {0, 0, 40, 4}, arial(8))};

    PageCollector pages;
    testsupport::geraPaginas(report, pages);
    ASSERT_EQ(pages.pages.size(), 2u);
    const double bodyTop = 10 + 8;
    const double bodyBottom = 148 - 10 - 5;
    for (const Page& page : pages.pages) {
        for (const PageItem& item : page.items) {
            EXPECT_LE(item.box.y + item.box.height, bodyBottom + 1e-6)
                << "page " << page.number << ": " << item.text.toStdString();
        }
    }
    const Page& second = pages.pages[1];
    const auto depois = std::find_if(second.items.begin(), second.items.end(),
                                     [](const PageItem& i) { return i.text == "depois"; });
    ASSERT_NE(depois, second.items.end());
    QStringList moved;
    QStringList memoLines;
    for (const Page& page : pages.pages) {
        for (const PageItem& item : page.items) {
            if (item.wordWrap) {
                memoLines << item.text.split(QLatin1Char('\n'));
            }
        }
    }
    for (const PageItem& item : second.items) {
        if (&item == &*depois) {
            continue;
        }
        moved << (item.kind == PageItem::Kind::Image ? QStringLiteral("logo") : item.text);
        EXPECT_GE(item.box.y, bodyTop - 1e-6) << item.text.toStdString();
        EXPECT_LE(item.box.y + item.box.height, depois->box.y + 1e-6)
            << "the next band overlaps "
            << (item.text.isEmpty() ? "the frame" : item.text.toStdString());
    }
    EXPECT_TRUE(moved.contains(QStringLiteral("atravessa")));
    EXPECT_TRUE(moved.contains(QStringLiteral("logo")));
    EXPECT_TRUE(moved.contains(tresLinhas)) << "the memo no line of which fits moves whole";
    memoLines.sort();
    QStringList expected =
        tresLinhas.split(QLatin1Char('\n')) + tresLinhas.split(QLatin1Char('\n'));
    expected.sort();
    EXPECT_EQ(memoLines, expected) << "each memo's lines once";
}

// A text's wrapped height is its height at that width: the same text measured at a second
// width in the same run gets the second width's height, not the first's.
TEST(TextMeasuring, TheSameTextWrappedAtTwoWidthsHasTwoHeights) {
    const FontSpec font;
    const QString text =
        QStringLiteral("uma observação que cabe numa linha larga e não numa estreita");
    const double wide = textHeightMm(text, font, 180, true);
    const double narrow = textHeightMm(text, font, 30, true);
    EXPECT_NEAR(wide, lineHeightMm(font), 1e-6);
    EXPECT_GT(narrow, 2 * lineHeightMm(font));
    EXPECT_NEAR(textHeightMm(text, font, 180, true), wide, 1e-9) << "measured again, the same";
}

// Rows of (piece type, shipping date, n) for a report grouped by piece type, then by date.
DataSet shipments(const std::vector<std::tuple<const char*, const char*, int>>& rows) {
    std::vector<Value> cells;
    for (const auto& [type, date, n] : rows) {
        cells.push_back(Value::text(QString::fromUtf8(type)));
        cells.push_back(Value::text(QString::fromUtf8(date)));
        cells.push_back(Value::int32(n));
    }
    return DataSet({{QStringLiteral("TIPO"), FieldType::Text},
                    {QStringLiteral("DATA"), FieldType::Text},
                    {QStringLiteral("N"), FieldType::Int32}},
                   std::move(cells));
}

// The piece type's heading and total, the date's heading (its own page when asked) and one
// line a row, on A5 pages (body from 18 to 133 mm).
Report shippingReport(DataSet& data, bool newPagePerDate, bool keepTypeTogether) {
    using namespace platform::report::items;
    Report report;
    report.pipeline = &data;
    report.page = PageSetup{210, 148, 10, 10, 10, 10};
    report.pageHeader.heightMm = 8;
    report.pageFooter.heightMm = 5;
    Group type;
    type.breakField = QStringLiteral("TIPO");
    type.keepTogether = keepTypeTogether;
    type.header.heightMm = 7;
    type.header.items = {
        dataText(QStringLiteral("tipo"), QStringLiteral("TIPO"), {0, 1, 80, 4}, arial(10, true))};
    type.footer.heightMm = 6;
    type.footer.items = {label(QStringLiteral("total"), QStringLiteral("Total tipo"), {0, 1, 40, 4},
                               arial(8, true))};
    Group date;
    date.breakField = QStringLiteral("DATA");
    date.newPageOnBreak = newPagePerDate;
    date.header.heightMm = 10;
    date.header.items = {
        dataText(QStringLiteral("data"), QStringLiteral("DATA"), {0, 1, 80, 4}, arial(10, true))};
    report.groups = {type, date};
    report.detail.heightMm = 5;
    report.detail.items = {
        dataText(QStringLiteral("n"), QStringLiteral("N"), {0, 0.5, 20, 4}, arial(8))};
    return report;
}

// Every group heading on a page has a line of its group below it on that page.
void expectEveryHeadingWithItsFirstLine(const PageCollector& pages, const QStringList& headings) {
    for (const Page& page : pages.pages) {
        for (const PageItem& heading : page.items) {
            if (!headings.contains(heading.text)) {
                continue;
            }
            const bool lineBelow =
                std::any_of(page.items.begin(), page.items.end(), [&](const PageItem& item) {
                    return item.font.pointSize == 8 && !item.font.bold &&
                           item.box.y > heading.box.y;
                });
            EXPECT_TRUE(lineBelow) << "page " << page.number << ": heading "
                                   << heading.text.toStdString() << " without its first line";
        }
    }
}

// Two piece types over two shipping dates. With a page per date, the type changes where the
// page still has room for its heading but not for the date's heading and line: the new date's
// page is taken before the type's heading prints, which then opens that page. Without it, the
// type changes 12 mm above the body's foot: room for the type's heading, not for the date's
// heading and the first line, which all go to the next page together. Kept together or not.
TEST(ReportLayout, AGroupHeadingNeverStandsAtAPageFootWithoutItsRows) {
    using Rows = std::vector<std::tuple<const char*, const char*, int>>;
    auto rowsOf = [](std::initializer_list<std::tuple<const char*, const char*, int, int>> runs) {
        Rows rows;
        for (const auto& [type, date, first, last] : runs) {
            for (int n = first; n <= last; ++n) {
                rows.emplace_back(type, date, n);
            }
        }
        return rows;
    };
    struct Case {
        const char* name;
        Rows rows;
        bool newPagePerDate;
        int typesPage; // where the second type's heading belongs: atop this page
    };
    const Case cases[] = {
        {"a page per date",
         rowsOf({{"Dianteiro", "14/12/2026", 1, 3},
                 {"Dianteiro", "15/12/2026", 4, 19}, // its page full to 7 mm from the foot
                 {"Traseiro", "15/12/2026", 20, 22}}),
         true, 3},
        {"dates on the same page",
         rowsOf({{"Dianteiro", "14/12/2026", 1, 16}, {"Traseiro", "14/12/2026", 17, 19}}), false,
         2},
    };
    for (const Case& c : cases) {
        for (const bool keepTogether : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << ", type kept together " << keepTogether);
            DataSet data = shipments(c.rows);
            Report report = shippingReport(data, c.newPagePerDate, keepTogether);
            PageCollector pages;
            testsupport::geraPaginas(report, pages);
            expectEveryHeadingWithItsFirstLine(
                pages, {"Dianteiro", "Traseiro", "14/12/2026", "15/12/2026"});
            EXPECT_EQ(textsOf(pages, c.typesPage).indexOf(QStringLiteral("Traseiro")), 0)
                << "the new type opens page " << c.typesPage;
        }
    }
}

// A one-line text longer than its box shrinks until it fits, down to 6 pt; past that it wraps
// at 6 pt, its band grows and what stands below it moves down: every character is printed and
// none past its box.
TEST(ReportLayout, AOneLineTextThatDoesNotFitShrinksThenWraps) {
    using namespace platform::report::items;
    const QString numbers = QStringLiteral("118086, 9000001, 9000002, 9000003");
    QStringList many;
    for (int n = 100; n < 175; ++n) {
        many << QString::number(n);
    }
    const QString longList = many.join(QStringLiteral(", "));
    struct Case {
        const char* name;
        QString text;
        double width;
        double minSize, maxSize;
        bool wraps;
    };
    const Case cases[] = {
        {"fits: as designed", QStringLiteral("118086"), 50, 9, 9, false},
        {"a little too long: shrinks", numbers, 50, 6, 8.99, false},
        {"far too long: wraps at the floor", longList, 100, 6, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet one({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1)});
        Report report;
        report.pipeline = &one;
        report.detail.heightMm = 10;
        report.detail.items = {
            label(QStringLiteral("nf"), c.text, {0, 1, c.width, 3.8}, arial(9, true)),
            label(QStringLiteral("abaixo"), QStringLiteral("abaixo"), {0, 6, 40, 4}, arial(8))};
        report.summary.heightMm = 4;
        report.summary.items = {
            label(QStringLiteral("depois"), QStringLiteral("depois"), {0, 0, 40, 4}, arial(8))};
        PageCollector pages;
        testsupport::geraPaginas(report, pages);
        ASSERT_EQ(pages.pages.size(), 1u);
        const auto& items = pages.pages[0].items;
        ASSERT_EQ(items.size(), 3u);
        const PageItem& text = items[0];
        EXPECT_EQ(text.text, c.text) << "nothing cut";
        EXPECT_GE(text.font.pointSize, c.minSize);
        EXPECT_LE(text.font.pointSize, c.maxSize);
        EXPECT_EQ(text.wordWrap, c.wraps);
        if (c.wraps) {
            EXPECT_LE(textHeightMm(text.text, text.font, text.box.width, true),
                      text.box.height + 1e-6);
            for (const WrappedLine& line :
                 wrappedLines(text.text, text.font, text.box.width, HAlign::Left)) {
                EXPECT_LE(textWidthMm(line.text, text.font), text.box.width + 0.05)
                    << line.text.toStdString();
            }
        } else {
            EXPECT_LE(textWidthMm(text.text, text.font), text.box.width + 0.05);
        }
        const double grown = std::max(0.0, text.box.height - 3.8);
        EXPECT_NEAR(items[1].box.y, 10 + 6 + grown, 1e-6) << "what stands below moves down";
        EXPECT_NEAR(items[2].box.y, 10 + 10 + grown, 1e-6) << "the band grows";
    }
}

// A band that no page can hold whole starts where it stands, with more than half the page
// free, rather than on a new page that it would overrun anyway.
TEST(ReportLayout, ABandThatWillBeSplitStartsWhereItStands) {
    using namespace platform::report::items;
    QStringList lines;
    for (int i = 1; i <= 60; ++i) {
        lines << QStringLiteral("Linha %1 da observação").arg(i);
    }
    DataSet one({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1)});
    Report report;
    report.pipeline = &one;
    report.page = PageSetup{210, 148, 10, 10, 10, 10};
    report.detail.heightMm = 20;
    report.detail.items = {
        label(QStringLiteral("linha"), QStringLiteral("primeiro"), {0, 0, 40, 4}, arial(8))};
    report.summary.heightMm = 6;
    report.summary.items = {region(
        QStringLiteral("obs"), {0, 1, 190, 5},
        {memo(QStringLiteral("texto"), lines.join(QLatin1Char('\n')), {1, 0, 188, 4}, arial(8))})};
    PageCollector pages;
    testsupport::geraPaginas(report, pages);
    ASSERT_GE(pages.pages.size(), 2u);
    const auto& first = pages.pages[0].items;
    const auto memoOnFirst =
        std::find_if(first.begin(), first.end(), [](const PageItem& i) { return i.wordWrap; });
    ASSERT_NE(memoOnFirst, first.end()) << "the observation begins on the first page";
    EXPECT_NEAR(memoOnFirst->box.y, 10 + 20 + 1, 1e-6) << "right below the row";
    EXPECT_TRUE(memoOnFirst->text.startsWith(QStringLiteral("Linha 1 da")));
}
