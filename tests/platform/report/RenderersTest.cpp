#include "platform/report/ImageRenderer.h"
#include "platform/report/PageModelJson.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/PrinterRenderer.h"
#include "platform/report/TextMetrics.h"
#include "PdfTools.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace platform::report;
using namespace pdftools;

namespace {

constexpr unsigned int kFill = 0x3366CC;
constexpr double kPointsPerMm = 72.0 / 25.4;

PageItem textItem(const QString& text, RectMm box, bool wrap = false) {
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.text = text;
    item.box = box;
    item.wordWrap = wrap;
    item.font.pointSize = 12;
    return item;
}

PageItem lineItem(RectMm box, double penMm) {
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.box = box;
    item.penWidthMm = penMm;
    return item;
}

PageItem rectItem(RectMm box, bool filled, double penMm) {
    PageItem item;
    item.kind = PageItem::Kind::Rectangle;
    item.box = box;
    item.filled = filled;
    item.fillRgb = kFill;
    item.penWidthMm = penMm;
    return item;
}

PageItem imageItem(RectMm box) {
    PageItem item;
    item.kind = PageItem::Kind::Image;
    item.box = box;
    item.image = QImage(10, 10, QImage::Format_RGB32);
    item.image.fill(Qt::red);
    return item;
}

const QString kWrapped = QStringLiteral("um dois três quatro cinco seis sete oito nove dez");

// One of each kind, apart from one another so that every pixel outside them stays white.
Page samplePage(int number = 1, const QString& title = QStringLiteral("Relatório de abate")) {
    Page page;
    page.number = number;
    page.items.push_back(textItem(title, {20, 20, 80, 8}));
    page.items.push_back(lineItem({20, 40, 100, 0}, 0.5));
    page.items.push_back(rectItem({20, 50, 40, 20}, true, 0));
    // A 20 x 20 mm square image centred in a 30 x 20 mm box: 5 mm empty on each side.
    page.items.push_back(imageItem({80, 50, 30, 20}));
    const FontSpec font;
    page.items.push_back(
        textItem(kWrapped, {20, 90, 25, textHeightMm(kWrapped, font, 25, true)}, true));
    page.items.back().font = font;
    // Far longer than its box: must be cut at the box's edges.
    page.items.push_back(
        textItem(QStringLiteral("Texto longo demais para a caixa"), {80, 90, 15, 6}));
    return page;
}

bool isWhite(QRgb pixel) {
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}
bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

double pxPerMm(double zoom) {
    return zoom * 96.0 / 25.4;
}

QRgb pixelAtMm(const QImage& image, double zoom, double xMm, double yMm) {
    return image.pixel(static_cast<int>(xMm * pxPerMm(zoom)),
                       static_cast<int>(yMm * pxPerMm(zoom)));
}

// The rectangle, in pixels, that holds every pixel that is not white; null when none is.
QRect inkBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isWhite(image.pixel(x, y))) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QRect pixelRect(RectMm box, double zoom, double marginMm) {
    const double s = pxPerMm(zoom);
    return QRect(QPoint(static_cast<int>(std::floor((box.x - marginMm) * s)),
                        static_cast<int>(std::floor((box.y - marginMm) * s))),
                 QPoint(static_cast<int>(std::ceil((box.x + box.width + marginMm) * s)),
                        static_cast<int>(std::ceil((box.y + box.height + marginMm) * s))));
}

QString writePdf(const QTemporaryDir& dir, const std::vector<Page>& pages,
                 const QString& title = {}) {
    const QString file = dir.filePath(QStringLiteral("relatorio.pdf"));
    PdfRenderer pdf(file);
    if (!title.isEmpty()) {
        pdf.setTitle(title);
    }
    for (const Page& page : pages) {
        pdf.addPage(page);
    }
    pdf.finish();
    return file;
}

// ---- image ----------------------------------------------------------------------------------

class ImageZoomTest : public ::testing::TestWithParam<double> {};

TEST_P(ImageZoomTest, PaintsEveryItemInsideItsBoxAndNothingElsewhere) {
    const double zoom = GetParam();
    const Page page = samplePage();
    const QImage image = renderPageImage(page, zoom);

    ASSERT_EQ(image.width(), static_cast<int>(std::ceil(210 * pxPerMm(zoom))));
    ASSERT_EQ(image.height(), static_cast<int>(std::ceil(297 * pxPerMm(zoom))));

    // Dark along the line, all the way, and the fill colour throughout the rectangle.
    for (double x = 21; x <= 119; x += 2) {
        EXPECT_TRUE(isDark(pixelAtMm(image, zoom, x, 40))) << "line at x=" << x;
    }
    for (double x = 21; x <= 59; x += 2) {
        for (double y = 51; y <= 69; y += 2) {
            EXPECT_EQ(pixelAtMm(image, zoom, x, y) & 0xFFFFFF, kFill) << x << "," << y;
        }
    }
    // The image keeps its square shape: red in the middle, white in the box's side strips.
    EXPECT_EQ(pixelAtMm(image, zoom, 95, 60) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(isWhite(pixelAtMm(image, zoom, 82, 60)));
    EXPECT_TRUE(isWhite(pixelAtMm(image, zoom, 108, 60)));
    EXPECT_TRUE(inkBounds(image, pixelRect(page.items[0].box, zoom, 0)).isValid()) << "no text ink";

    // Blank everything inside the boxes (plus the line's half pen and a pixel of smoothing),
    // then nothing may be left.
    QImage rest = image.copy();
    for (const PageItem& item : page.items) {
        const double margin = item.kind == PageItem::Kind::Line ? item.penWidthMm : 0;
        const QRect r = pixelRect(item.box, zoom, margin).adjusted(-1, -1, 1, 1);
        for (int y = std::max(0, r.top()); y <= std::min(rest.height() - 1, r.bottom()); ++y) {
            for (int x = std::max(0, r.left()); x <= std::min(rest.width() - 1, r.right()); ++x) {
                rest.setPixel(x, y, 0xFFFFFFFF);
            }
        }
    }
    EXPECT_FALSE(inkBounds(rest, rest.rect()).isValid())
        << "ink outside the boxes at " << inkBounds(rest, rest.rect()).x() << ","
        << inkBounds(rest, rest.rect()).y();
}

TEST_P(ImageZoomTest, TextHasTheMeasuredPhysicalWidth) {
    const double zoom = GetParam();
    const QString text = QStringLiteral("MMMM 1234567890");
    Page page;
    page.items.push_back(textItem(text, {10, 10, 150, 10}));
    const QImage image = renderPageImage(page, zoom);

    const QRect ink = inkBounds(image, pixelRect(page.items[0].box, zoom, 2));
    ASSERT_TRUE(ink.isValid());
    const double inkMm = ink.width() / pxPerMm(zoom);
    const double measuredMm = textWidthMm(text, page.items[0].font);
    // Ink lacks the side bearings of the first and last glyph; a pixel of rounding each side.
    EXPECT_NEAR(inkMm, measuredMm, 0.02 * measuredMm + 2 / pxPerMm(zoom));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ImageZoomTest, ::testing::Values(0.5, 1.0, 2.0, 3.0));

struct AlignCase {
    HAlign h;
    VAlign v;
    // Where the ink must sit in the 100 x 30 mm box, as a fraction of the free space.
    double xFraction;
    double yFraction;
};

class ImageAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(ImageAlignTest, TextSitsWhereItsAlignmentSays) {
    const AlignCase c = GetParam();
    constexpr double zoom = 2.0;
    Page page;
    page.items.push_back(textItem(QStringLiteral("HHHH"), {50, 50, 100, 30}));
    page.items[0].hAlign = c.h;
    page.items[0].vAlign = c.v;
    const QImage image = renderPageImage(page, zoom);

    const QRect ink = inkBounds(image, pixelRect(page.items[0].box, zoom, 0));
    ASSERT_TRUE(ink.isValid());
    const double s = pxPerMm(zoom);
    const double freeX = 100 - ink.width() / s;
    const double freeY = 30 - ink.height() / s;
    // Letter cap height is not the line height: allow for the font's ascent and descent.
    EXPECT_NEAR((ink.left() / s - 50) / freeX, c.xFraction, 0.03);
    EXPECT_NEAR((ink.top() / s - 50) / freeY, c.yFraction, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Alignments, ImageAlignTest,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 0},
                                           AlignCase{HAlign::Center, VAlign::Center, 0.5, 0.5},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 1, 1}));

struct StrokeCase {
    const char* name;
    double penMm;
    double zoom;
    int minPx;
    int maxPx;
};

class ImageStrokeTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(ImageStrokeTest, LinePenWidthIsInMillimetres) {
    const StrokeCase c = GetParam();
    Page page;
    page.items.push_back(lineItem({10, 10, 50, 0}, c.penMm));
    const QImage image = renderPageImage(page, c.zoom);

    const int x = static_cast<int>(30 * pxPerMm(c.zoom));
    int dark = 0;
    for (int y = 0; y < static_cast<int>(20 * pxPerMm(c.zoom)); ++y) {
        dark += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    }
    EXPECT_GE(dark, c.minPx);
    EXPECT_LE(dark, c.maxPx);
}

INSTANTIATE_TEST_SUITE_P(Pens, ImageStrokeTest,
                         ::testing::Values(StrokeCase{"hairline", 0, 3.0, 1, 2},
                                           StrokeCase{"thinAtScreen", 0.2, 1.0, 1, 2},
                                           // 1 mm at 3x is 11.3 px
                                           StrokeCase{"thickZoomed", 1.0, 3.0, 10, 13}),
                         [](const auto& test) { return std::string(test.param.name); });

struct RectCase {
    const char* name;
    bool filled;
    double penMm;
    bool darkEdge;
    bool fillInside;
};

class ImageRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(ImageRectTest, OutlineAndFillFollowTheItem) {
    const RectCase c = GetParam();
    constexpr double zoom = 2.0;
    Page page;
    page.items.push_back(rectItem({20, 20, 40, 20}, c.filled, c.penMm));
    const QImage image = renderPageImage(page, zoom);

    EXPECT_EQ(isDark(pixelAtMm(image, zoom, 40, 20)), c.darkEdge);
    EXPECT_EQ(isDark(pixelAtMm(image, zoom, 20, 30)), c.darkEdge);
    const QRgb inside = pixelAtMm(image, zoom, 40, 30);
    EXPECT_EQ((inside & 0xFFFFFF) == kFill, c.fillInside);
    EXPECT_EQ(isWhite(inside), !c.fillInside);
}

INSTANTIATE_TEST_SUITE_P(Rects, ImageRectTest,
                         ::testing::Values(RectCase{"outlineOnly", false, 0.5, true, false},
                                           RectCase{"fillOnly", true, 0, false, true},
                                           RectCase{"both", true, 0.5, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- PDF ------------------------------------------------------------------------------------

TEST(PdfRenderer, WritesAValidPdfWithTextWhereThePageSaysAndItsTitle) {
    QTemporaryDir dir;
    const QString file = writePdf(dir, {samplePage()}, QStringLiteral("Abate diário"));

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));

    const auto info = runTool(QStringLiteral("pdfinfo"), {file});
    REQUIRE_TOOL(info, "pdfinfo");
    ASSERT_EQ(info->exitCode, 0);
    EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Title")), QStringLiteral("Abate diário"));

    const std::vector<Word> words = pdfWords(file);
    auto word = [&](const QString& text) {
        return std::find_if(words.begin(), words.end(),
                            [&](const Word& w) { return w.text == text; });
    };
    ASSERT_NE(word(QStringLiteral("Relatório")), words.end()) << "text not found in the PDF";
    ASSERT_NE(word(QStringLiteral("abate")), words.end());
    const QRectF first = word(QStringLiteral("Relatório"))->pt;
    // Left edge at the box's 20 mm; 12 pt glyphs are about 12 pt tall.
    EXPECT_NEAR(first.left() / kPointsPerMm, 20, 0.5);
    EXPECT_NEAR(first.top() / kPointsPerMm, 20, 1.5);
    EXPECT_NEAR(first.height(), 12, 3);

    // Whole words advance as TextMetrics measured them: the same size on paper as on screen.
    const double spanMm = (word(QStringLiteral("abate"))->pt.right() - first.left()) / kPointsPerMm;
    EXPECT_NEAR(spanMm,
                textWidthMm(QStringLiteral("Relatório de abate"), samplePage().items[0].font), 0.5);

    // The wrapped text breaks into the lines layout counted.
    const Page sample = samplePage();
    const PageItem& wrapped = sample.items[4];
    const int expectedLines =
        static_cast<int>(std::lround(wrapped.box.height / lineHeightMm(wrapped.font)));
    std::vector<int> lineTops;
    for (const QString& w : kWrapped.split(QLatin1Char(' '))) {
        const auto found = word(w);
        ASSERT_NE(found, words.end()) << w.toStdString();
        const int top = static_cast<int>(std::lround(found->pt.top()));
        if (std::find(lineTops.begin(), lineTops.end(), top) == lineTops.end()) {
            lineTops.push_back(top);
        }
    }
    EXPECT_GT(expectedLines, 1);
    EXPECT_EQ(static_cast<int>(lineTops.size()), expectedLines);
}

TEST(PdfRenderer, StreamedPagesAllArrive) {
    QTemporaryDir dir;
    const QString file = writePdf(dir, {samplePage(1, QStringLiteral("Primeira")),
                                        samplePage(2, QStringLiteral("Segunda")),
                                        samplePage(3, QStringLiteral("Terceira"))});
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pageObjects(pdf.readAll()), 3);

    const auto info = runTool(QStringLiteral("pdfinfo"), {file});
    REQUIRE_TOOL(info, "pdfinfo");
    EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Pages")), QStringLiteral("3"));
    const auto text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    REQUIRE_TOOL(text, "pdftotext");
    // Pages in the order they came, each with its own text.
    const QStringList pages = text->output.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Primeira")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Segunda")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Terceira")));
}

TEST(PdfRenderer, WritesEachPageBeforeTheNextArrives) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    PdfRenderer pdf(buffer);
    for (int n = 1; n <= 4; ++n) {
        pdf.addPage(samplePage(n));
        // The page being painted may still be open; every one before it must be out.
        EXPECT_GE(pageObjects(buffer.data()), n - 1) << "after page " << n;
    }
    pdf.finish();
    EXPECT_EQ(pageObjects(buffer.data()), 4);
    EXPECT_TRUE(buffer.data().trimmed().endsWith("%%EOF"));
}

struct SizeCase {
    const char* name;
    double widthMm;
    double heightMm;
};

TEST(PdfRenderer, EachPageGetsItsOwnPaperSize) {
    const std::vector<SizeCase> sizes = {
        {"A4 retrato", 210, 297}, {"A4 paisagem", 297, 210}, {"etiqueta", 100, 150}};
    std::vector<Page> pages;
    for (const SizeCase& size : sizes) {
        Page page = samplePage(static_cast<int>(pages.size()) + 1);
        page.widthMm = size.widthMm;
        page.heightMm = size.heightMm;
        pages.push_back(page);
    }
    QTemporaryDir dir;
    const QString file = writePdf(dir, pages);

    const auto info = runTool(QStringLiteral("pdfinfo"),
                              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QString::number(sizes.size()), file});
    REQUIRE_TOOL(info, "pdfinfo");
    static const QRegularExpression re(
        QStringLiteral("Page\\s+(\\d+) size:\\s*([\\d.]+) x ([\\d.]+) pts"));
    auto it = re.globalMatch(info->output);
    size_t seen = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        const SizeCase& size = sizes.at(m.captured(1).toUInt() - 1);
        // pdfinfo reports the page as shown, rotation applied.
        const double w = m.captured(2).toDouble() / kPointsPerMm;
        const double h = m.captured(3).toDouble() / kPointsPerMm;
        EXPECT_NEAR(w, size.widthMm, 0.5) << size.name;
        EXPECT_NEAR(h, size.heightMm, 0.5) << size.name;
        ++seen;
    }
    EXPECT_EQ(seen, sizes.size()) << info->output.toStdString();
}

TEST(PdfRenderer, ClosesTheDocumentWhenDestroyedOrEmpty) {
    QTemporaryDir dir;
    const QString unfinished = dir.filePath(QStringLiteral("sem-finish.pdf"));
    const QString empty = dir.filePath(QStringLiteral("vazio.pdf"));
    {
        PdfRenderer pdf(unfinished);
        pdf.addPage(samplePage());
        pdf.addPage(samplePage(2));
    }
    PdfRenderer(empty).finish();

    for (const auto& [file, pages] : {std::pair{unfinished, 2}, std::pair{empty, 1}}) {
        const auto info = runTool(QStringLiteral("pdfinfo"), {file});
        REQUIRE_TOOL(info, "pdfinfo");
        EXPECT_EQ(info->exitCode, 0) << file.toStdString();
        EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Pages")).toInt(), pages)
            << file.toStdString();
    }
}

TEST(PdfRenderer, AFailureSaysWhatWentWrongInPortuguese) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("não-existe/relatorio.pdf"));
    QFile probe(missingFolder);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        std::function<void()> write;
        QString message;
    };
    const Case cases[] = {
        {"a path in a missing folder", [&] { PdfRenderer pdf(missingFolder); },
         QStringLiteral("Não foi possível gravar o PDF \"%1\": %2.")
             .arg(missingFolder, probe.errorString())},
        {"a device whose writes fail",
         [] {
             FullDevice device;
             PdfRenderer pdf(device);
             pdf.addPage(samplePage());
             pdf.finish();
         },
         QStringLiteral("Não foi possível gravar o PDF: sem espaço no dispositivo.")},
        {"a device that was never opened",
         [] {
             QBuffer device;
             PdfRenderer pdf(device);
             pdf.addPage(samplePage());
             pdf.finish();
         },
         QStringLiteral("Não foi possível gravar o PDF: o destino não está aberto para gravação.")},
    };
    for (const Case& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message) << c.name;
        }
    }
}

// ---- printer --------------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    int from;
    int to;
    QStringList printed;
};

class PrinterRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PrinterRangeTest, PrintsThePagesOfTheRange) {
    const RangeCase c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("impresso.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFromTo(c.from, c.to);
    // As a print dialog may leave it: the report's own layout must win.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    {
        PrinterRenderer renderer(printer);
        for (int n = 1; n <= 4; ++n) {
            renderer.addPage(samplePage(n, QStringLiteral("Folha%1").arg(n)));
        }
        renderer.finish();
        EXPECT_EQ(renderer.printedPages(), c.printed.size());
    }

    const auto text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    REQUIRE_TOOL(text, "pdftotext");
    QStringList pages = text->output.split(QLatin1Char('\f'));
    pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
    ASSERT_EQ(pages.size(), c.printed.size()) << text->output.toStdString();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(c.printed[i])) << c.printed[i].toStdString();
    }
    // Placed from the sheet's corner, not from the printable area.
    const std::vector<Word> words = pdfWords(file);
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words.front().pt.left() / kPointsPerMm, 20, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PrinterRangeTest,
    ::testing::Values(RangeCase{"all", 0, 0, {"Folha1", "Folha2", "Folha3", "Folha4"}},
                      RangeCase{"middle", 2, 3, {"Folha2", "Folha3"}},
                      RangeCase{"last", 4, 4, {"Folha4"}},
                      RangeCase{"pastTheEnd", 3, 9, {"Folha3", "Folha4"}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- JSON -----------------------------------------------------------------------------------

TEST(PageModelJson, StreamedDocumentEqualsTheWholeOneAndKeepsNumbersAndTexts) {
    Page first = samplePage();
    first.items[0].text = QStringLiteral("Peso \"líquido\" — kg");
    first.items[0].box = {12.3456, 7.001, 33.333, 4.995};
    first.items[0].hAlign = HAlign::Right;
    first.items[0].vAlign = VAlign::Bottom;
    first.items[0].font.bold = true;
    Page second = samplePage(2);
    second.widthMm = 297;
    second.heightMm = 210;
    const std::vector<Page> pages = {first, second};

    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        JsonPageSink sink(buffer);
        for (const Page& page : pages) {
            sink.addPage(page);
        }
    }
    QJsonParseError error{};
    const QJsonDocument streamed = QJsonDocument::fromJson(buffer.data(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject whole = pageModelToJson(pages);
    EXPECT_EQ(streamed.object(), whole);

    const QJsonArray jsonPages = whole[QStringLiteral("pages")].toArray();
    ASSERT_EQ(jsonPages.size(), 2);
    EXPECT_EQ(jsonPages[1][QStringLiteral("number")].toInt(), 2);
    EXPECT_EQ(jsonPages[1][QStringLiteral("width")].toDouble(), 297);
    EXPECT_EQ(jsonPages[1][QStringLiteral("height")].toDouble(), 210);

    const QJsonArray items = jsonPages[0][QStringLiteral("items")].toArray();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(first.items.size()));
    const QJsonObject text = items[0].toObject();
    EXPECT_EQ(text[QStringLiteral("kind")].toString(), QStringLiteral("text"));
    EXPECT_EQ(text[QStringLiteral("text")].toString(), first.items[0].text);
    EXPECT_EQ(text[QStringLiteral("x")].toDouble(), 12.35);
    EXPECT_EQ(text[QStringLiteral("y")].toDouble(), 7.0);
    EXPECT_EQ(text[QStringLiteral("width")].toDouble(), 33.33);
    EXPECT_EQ(text[QStringLiteral("height")].toDouble(), 5.0);
    EXPECT_EQ(text[QStringLiteral("align")].toString(), QStringLiteral("right"));
    EXPECT_EQ(text[QStringLiteral("valign")].toString(), QStringLiteral("bottom"));
    EXPECT_FALSE(text[QStringLiteral("wrap")].toBool());
    const QJsonObject font = text[QStringLiteral("font")].toObject();
    EXPECT_EQ(font[QStringLiteral("family")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(font[QStringLiteral("size")].toDouble(), 12);
    EXPECT_TRUE(font[QStringLiteral("bold")].toBool());
    EXPECT_FALSE(font[QStringLiteral("italic")].toBool());

    const QJsonObject line = items[1].toObject();
    EXPECT_EQ(line[QStringLiteral("kind")].toString(), QStringLiteral("line"));
    EXPECT_EQ(line[QStringLiteral("width")].toDouble(), 100);
    EXPECT_EQ(line[QStringLiteral("height")].toDouble(), 0);
    EXPECT_EQ(line[QStringLiteral("penWidth")].toDouble(), 0.5);

    const QJsonObject rect = items[2].toObject();
    EXPECT_EQ(rect[QStringLiteral("kind")].toString(), QStringLiteral("rect"));
    EXPECT_TRUE(rect[QStringLiteral("filled")].toBool());
    EXPECT_EQ(rect[QStringLiteral("fill")].toString(), QStringLiteral("#3366cc"));

    const QJsonObject image = items[3].toObject();
    EXPECT_EQ(image[QStringLiteral("kind")].toString(), QStringLiteral("image"));
    EXPECT_EQ(image[QStringLiteral("pixelWidth")].toInt(), 10);
    EXPECT_TRUE(image[QStringLiteral("keepAspect")].toBool());

    EXPECT_TRUE(items[4].toObject()[QStringLiteral("wrap")].toBool());
}

TEST(PageModelJson, AnEmptyStreamIsStillADocument) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    JsonPageSink(buffer).finish();
    const QJsonDocument document = QJsonDocument::fromJson(buffer.data());
    EXPECT_EQ(document.object(), pageModelToJson({}));
}

} // namespace
