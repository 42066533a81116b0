#include "platform/report/PageChecks.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportItems.h"
#include "platform/report/TextFitting.h"
#include "platform/report/TextMetrics.h"

#include "ConferePaginas.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;
using namespace platform::report;
using namespace platform::report::items;

namespace {

DataSet numbered(int rows) {
    std::vector<Value> cells;
    for (int n = 1; n <= rows; ++n) {
        cells.push_back(Value::text(QStringLiteral("linha %1").arg(n, 4, 10, QLatin1Char('0'))));
        cells.push_back(Value::int32(n <= rows / 2 ? 1 : 2));
    }
    return DataSet({{QStringLiteral("TEXTO"), FieldType::Text}, {QStringLiteral("GRUPO"), FieldType::Int32}},
                   std::move(cells));
}

QString longList(int count) {
    QStringList numbers;
    for (int n = 1; n <= count; ++n) {
        numbers << QString::number(n);
    }
    return numbers.join(QStringLiteral(", "));
}

// Every text of the pages, page by page.
std::vector<QStringList> textsByPage(const std::vector<Page>& pages) {
    std::vector<QStringList> texts;
    for (const Page& page : pages) {
        texts.emplace_back();
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Kind::Text) {
                texts.back() << item.text;
            }
        }
    }
    return texts;
}

// A5 pages: a page header with a filter line, rows, a footer with "Página N de M".
Report shortPages(DataSet& data, const QString& filter) {
    Report report;
    report.pipeline = &data;
    report.page = PageSetup{210, 148, 10, 10, 10, 10};
    report.pageHeader.heightMm = 12;
    report.pageHeader.items = {
        label(QStringLiteral("titulo"), QStringLiteral("Relatório"), {0, 0, 60, 5}, arial(10, true)),
        label(QStringLiteral("filtro"), filter, {0, 6, 190, 3.4}, arial(8)),
        label(QStringLiteral("abaixo"), QStringLiteral("Abaixo do filtro"), {0, 9, 60, 3}, arial(7))};
    report.detail.heightMm = 4;
    report.detail.items = {dataText(QStringLiteral("TEXTO"), QStringLiteral("TEXTO"),
                                    {0, 0, 40, 4}, arial(8))};
    report.pageFooter.heightMm = 5;
    report.pageFooter.items = {systemVariable(QStringLiteral("pag"), SystemVariable::PageNofM,
                                              {140, 0, 50, 4}, arial(8), HAlign::Right)};
    return report;
}

// A page header taller than the page (a filter listing thousands of orders) prints whole over
// the first pages, its list going on from page to page; the pages after it repeat it with the
// list on one line cut with a mark; every row is printed, each inside the page. A header that
// fits keeps printing whole on every page.
TEST(PageRules, AHeaderTallerThanThePageGoesOnOverTheFirstPagesAndEveryRowPrints) {
    struct Case {
        const char* name;
        int orders;
        bool tall;
    };
    const Case cases[] = {{"a short list", 10, false},
                          {"a list of two pages", 1800, true},
                          {"a list of many pages", 3500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet data = numbered(120);
        const QString filter = longList(c.orders);
        Report report = shortPages(data, filter);
        const std::vector<Page> pages = testsupport::geraPaginas(report);
        const std::vector<QStringList> texts = textsByPage(pages);
        int rows = 0;
        QString listed;
        std::size_t firstRowPage = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const QString& text : texts[p]) {
                if (text.startsWith(QLatin1String("linha "))) {
                    firstRowPage = rows == 0 ? p : firstRowPage;
                    ++rows;
                }
            }
        }
        EXPECT_EQ(rows, 120) << "every row printed";
        for (std::size_t p = 0; p <= firstRowPage; ++p) {
            for (const PageItem& item : pages[p].items) {
                if (item.kind == PageItem::Kind::Text && item.wordWrap) {
                    listed += (listed.isEmpty() ? QString() : QStringLiteral(" ")) + item.text;
                }
            }
        }
        if (!c.tall) {
            EXPECT_EQ(firstRowPage, 0u);
            for (const QStringList& page : texts) {
                EXPECT_TRUE(page.contains(filter)) << "the whole header on every page";
            }
            continue;
        }
        EXPECT_GT(firstRowPage, 0u) << "the header runs over the first page";
        EXPECT_EQ(listed.simplified().remove(QLatin1Char(' ')), QString(filter).remove(QLatin1Char(' ')))
            << "the whole list, once, over the first pages";
        for (std::size_t p = firstRowPage + 1; p < pages.size(); ++p) {
            const PageItem* held = nullptr;
            for (const PageItem& item : pages[p].items) {
                if (item.text.startsWith(QLatin1String("1, 2, 3"))) {
                    held = &item;
                }
            }
            ASSERT_NE(held, nullptr) << "page " << p + 1;
            EXPECT_FALSE(held->wordWrap);
            EXPECT_TRUE(held->text.endsWith(QChar(0x2026))) << "cut with a mark";
            EXPECT_TRUE(texts[p].contains(QStringLiteral("Relatório")));
            EXPECT_TRUE(texts[p].contains(QStringLiteral("Abaixo do filtro")));
        }
    }
}

// A band that no page can hold and that cannot be split (a picture taller than the page) ends
// the run with a message naming it; so does a page whose header and footer leave no room.
TEST(PageRules, WhatCannotBeSplitFailsTheRunNamingTheBand) {
    struct Case {
        const char* name;
        std::function<void(Report&)> change;
        const char* named;
    };
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const Case cases[] = {
        {"a picture taller than the page in the rows",
         [&](Report& r) {
             ReportItem tall = image(QStringLiteral("foto"), {0, 0, 40, 200}, false);
             tall.image = picture;
             r.detail.items.push_back(tall);
             r.detail.heightMm = 200;
         },
         "o detalhe"},
        {"a picture taller than the page in a group's header",
         [&](Report& r) {
             Group group;
             group.breakField = QStringLiteral("GRUPO");
             group.header.heightMm = 150;
             ReportItem tall = image(QStringLiteral("foto"), {0, 0, 40, 150}, false);
             tall.image = picture;
             group.header.items.push_back(tall);
             r.groups.push_back(group);
         },
         "o cabeçalho do grupo 1"},
        {"a footer that leaves no room",
         [](Report& r) { r.pageFooter.heightMm = 120; },
         "o rodapé de página"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet data = numbered(4);
        Report report = shortPages(data, QStringLiteral("Filtro"));
        c.change(report);
        PageCollector pages;
        try {
            generateReport(report, pages);
            ADD_FAILURE() << "the run went on";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << e.what();
            EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível montar o relatório")))
                << e.what();
        }
    }
}

// A table (a sub-report that repeats its title) going on over pages: every page it goes on
// to starts with its caption marked "(continuação)" and its column headings; a caption never
// stands alone at a page's foot; a group that reprints its header marks it too, and a group
// that starts on the new page prints its own header only.
TEST(PageRules, ATableThatRunsOverPagesRepeatsItsTitleAndColumnHeadings) {
    DataSet main({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1)});
    // 107 mm leaves 16 mm: room for the caption and a row, not for the group's heading too.
    for (const double before : {0.0, 85.0, 107.0}) {
        SCOPED_TRACE(before);
        DataSet rows = numbered(70);
        Report report;
        report.pipeline = &main;
        report.page = PageSetup{210, 148, 10, 10, 10, 10};
        report.pageFooter.heightMm = 5;
        report.pageFooter.items = {systemVariable(QStringLiteral("pag"), SystemVariable::PageNofM,
                                                  {140, 0, 50, 4}, arial(8), HAlign::Right)};
        report.detail.heightMm = before; // what stands above the table on its first page
        SubReport table;
        table.name = QStringLiteral("animais");
        table.pipeline = &rows;
        table.repeatTitleOnNewPage = true;
        table.continuedItem = QStringLiteral("legenda");
        table.title.heightMm = 10;
        table.title.items = {
            label(QStringLiteral("legenda"), QStringLiteral("Animais"), {0, 0, 100, 5}, arial(10, true)),
            label(QStringLiteral("coluna"), QStringLiteral("Número"), {0, 6, 30, 4}, arial(7, true))};
        Group group;
        group.breakField = QStringLiteral("GRUPO");
        group.reprintHeaderOnNewPage = true;
        group.continuedItem = QStringLiteral("grupo");
        group.header.heightMm = 4;
        group.header.items = {dataText(QStringLiteral("grupo"), QStringLiteral("GRUPO"),
                                       {0, 0, 60, 4}, arial(8, true))};
        table.groups = {group};
        table.detail.heightMm = 4;
        table.detail.items = {dataText(QStringLiteral("TEXTO"), QStringLiteral("TEXTO"),
                                       {0, 0, 40, 4}, arial(8))};
        report.detail.subReports.push_back(table);
        const std::vector<Page> pages = testsupport::geraPaginas(report);
        const std::vector<QStringList> texts = textsByPage(pages);
        ASSERT_GE(pages.size(), 3u);
        int rowsSeen = 0;
        bool titleSeen = false;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QStringList& page = texts[p];
            const qsizetype rowsHere = std::count_if(page.begin(), page.end(), [](const QString& t) {
                return t.startsWith(QLatin1String("linha "));
            });
            if (rowsHere == 0) {
                EXPECT_FALSE(page.contains(QStringLiteral("Animais"))) << "no caption alone";
                continue;
            }
            ASSERT_GE(page.size(), 3) << "page " << p + 1;
            if (!titleSeen) {
                EXPECT_EQ(page[0], QStringLiteral("Animais")) << "page " << p + 1;
                titleSeen = true;
            } else {
                EXPECT_EQ(page[0], QStringLiteral("Animais (continuação)")) << "page " << p + 1;
                EXPECT_EQ(page[1], QStringLiteral("Número")) << "page " << p + 1;
                const bool groupStartsHere =
                    page[2] == QStringLiteral("2") && rowsSeen == 35;
                EXPECT_EQ(page[2], groupStartsHere ? QStringLiteral("2")
                                                   : QStringLiteral("%1 (continuação)")
                                                         .arg(rowsSeen < 35 ? 1 : 2))
                    << "page " << p + 1;
            }
            rowsSeen += static_cast<int>(rowsHere);
        }
        EXPECT_EQ(rowsSeen, 70);
    }
}

// The text at the floor: one that fits only at 6 pt prints on one line at 6 pt in its design
// height; at the next size up, the same; past the floor it wraps.
TEST(PageRules, AOneLineTextThatFitsOnlyAtTheFloorPrintsThereUnwrapped) {
    const QString text = QStringLiteral("118086, 9000001, 9000002, 9000003, 9000004");
    const FontSpec design = arial(9, true);
    auto widthAt = [&](double size) {
        FontSpec font = design;
        font.pointSize = size;
        return textWidthMm(text, font);
    };
    struct Case {
        const char* name;
        double width;
        double size;
        bool wraps;
    };
    const Case cases[] = {
        {"fits at the design size", widthAt(9) + 0.2, 9, false},
        {"fits at 6.5 pt, not at 7", (widthAt(6.5) + widthAt(7)) / 2, 6.5, false},
        {"fits at 6 pt, not at 6.5", (widthAt(6) + widthAt(6.5)) / 2, 6, false},
        {"fits at no size: wraps at 6 pt", widthAt(6) - 1, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedText fitted = fitOneLine(text, design, c.width, 3.4);
        EXPECT_EQ(fitted.font.pointSize, c.size);
        EXPECT_EQ(fitted.wraps, c.wraps);
        if (!c.wraps) {
            EXPECT_EQ(fitted.heightMm, 3.4) << "the design height";
        } else {
            EXPECT_GT(fitted.heightMm, 3.4);
        }
        // And laid out in a band: the page shows the same.
        DataSet one({{QStringLiteral("N"), FieldType::Int32}}, {Value::int32(1)});
        Report report;
        report.pipeline = &one;
        report.detail.heightMm = 5;
        report.detail.items = {label(QStringLiteral("t"), text, {0, 0, c.width, 3.4}, design)};
        const std::vector<Page> pages = testsupport::geraPaginas(report);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].items.size(), 1u);
        EXPECT_EQ(pages[0].items[0].font.pointSize, c.size);
        EXPECT_EQ(pages[0].items[0].wordWrap, c.wraps);
        EXPECT_EQ(pages[0].items[0].text, text);
    }
}

// The kit's check of page models fails on each fault it names, and passes a sound page.
TEST(PageRules, TheKitsPageCheckCatchesEachFault) {
    auto sound = [] {
        std::vector<Page> pages(2);
        for (int n = 1; n <= 2; ++n) {
            Page& page = pages[static_cast<std::size_t>(n - 1)];
            page.number = n;
            page.printable = {10, 10, 190, 277};
            page.bands = {{BandSpan::Kind::PageHeader, -1, {}, 10, 10, false, false},
                          {BandSpan::Kind::GroupHeader, 0, {}, 20, 5, false, false},
                          {BandSpan::Kind::Detail, -1, {}, 25, 5, false, false},
                          {BandSpan::Kind::PageFooter, -1, {}, 282, 5, false, false}};
            PageItem text;
            text.text = QStringLiteral("Pág. %1 de 2").arg(n);
            text.box = {150, 282, 40, 4};
            page.items.push_back(text);
            PageItem row;
            row.text = QStringLiteral("linha");
            row.box = {10, 25, 30, 4};
            page.items.push_back(row);
        }
        return pages;
    };
    testsupport::conferePaginas(sound());
    struct Case {
        const char* name;
        std::function<void(std::vector<Page>&)> fault;
    };
    const Case cases[] = {
        {"an item below the page", [](auto& p) { p[1].items[1].box.y = 295; }},
        {"an item past the right margin", [](auto& p) { p[0].items[1].box.x = 190; }},
        {"two bands over each other", [](auto& p) { p[0].bands[2].top = 22; }},
        {"a heading as the last thing on a page", [](auto& p) { p[0].bands.erase(p[0].bands.begin() + 2); }},
        {"a one-line text wider than its box", [](auto& p) { p[0].items[1].box.width = 2; }},
        {"a page number that is not the page's", [](auto& p) { p[1].items[0].text = QStringLiteral("Pág. 1 de 2"); }},
        {"a page count that is not the report's", [](auto& p) { p[0].items[0].text = QStringLiteral("Pág. 1 de 3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Page> pages = sound();
        c.fault(pages);
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            testsupport::conferePaginas(pages);
        }
        EXPECT_GT(failures.size(), 0) << "the fault went through";
    }
}

} // namespace
