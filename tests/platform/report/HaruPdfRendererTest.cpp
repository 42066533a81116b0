#include "platform/report/HaruPdfRenderer.h"

#include "PdfTools.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/TextMetrics.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform::report;
using namespace pdftools;

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

PageItem textItem(const QString& text, RectMm box, HAlign h = HAlign::Left, VAlign v = VAlign::Top,
                  double size = 8, bool bold = false) {
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.text = text;
    item.box = box;
    item.hAlign = h;
    item.vAlign = v;
    item.font.pointSize = size;
    item.font.bold = bold;
    return item;
}

// A box filled with a colour, outlined when penWidthMm is above 0.
PageItem filledBox(RectMm box, unsigned int rgb, double penWidthMm = 0) {
    PageItem item;
    item.kind = PageItem::Kind::Rectangle;
    item.box = box;
    item.filled = true;
    item.fillRgb = rgb;
    item.penWidthMm = penWidthMm;
    return item;
}

const QString kParagraph = QStringLiteral(
    "Conforme para União Europeia, Chile e Hong Kong; habilitação nº 12 válida até março");

// What a report page holds: captions and figures in both weights, left, right and centred,
// at the top, middle and bottom of their boxes; a wrapped centred paragraph; Portuguese
// letters; a dash outside Latin-1; a text longer than its box.
Page reportPage(int number = 1, int count = 1) {
    Page page;
    page.number = number;
    page.items = {
        textItem(QStringLiteral("Mapeamento de Quartos Desossados"), {20, 10, 170, 8},
                 HAlign::Center, VAlign::Center, 14, true),
        textItem(QStringLiteral("Linha Produção:"), {20, 25, 30, 4}, HAlign::Left, VAlign::Top, 8,
                 true),
        textItem(QStringLiteral("(1) DESOSSA 1"), {52, 25, 40, 4}),
        textItem(QStringLiteral("2543"), {20, 35, 25, 4}, HAlign::Right),
        textItem(QStringLiteral("MI"), {50, 35, 10, 4}, HAlign::Center),
        textItem(QStringLiteral("1.234,567"), {60, 35, 30, 6}, HAlign::Right, VAlign::Bottom),
        textItem(QStringLiteral("Peso — kg"), {100, 35, 30, 4}),
        textItem(QStringLiteral("Classificação é ótima"), {20, 45, 80, 5}, HAlign::Left,
                 VAlign::Center, 10),
        textItem(QStringLiteral("Texto longo demais para a caixa"), {120, 45, 15, 4}),
        textItem(QStringLiteral("Pág. %1 de %2").arg(number).arg(count), {150, 280, 40, 4},
                 HAlign::Right),
    };
    PageItem paragraph = textItem(kParagraph, {20, 60, 45, 0}, HAlign::Center);
    paragraph.wordWrap = true;
    paragraph.box.height = textHeightMm(kParagraph, paragraph.font, paragraph.box.width, true);
    page.items.push_back(paragraph);
    return page;
}

template <typename Renderer>
QString writeWith(const QString& file, const std::vector<Page>& pages, const QString& title = {}) {
    Renderer pdf(file);
    if (!title.isEmpty()) {
        pdf.setTitle(title);
    }
    for (const Page& page : pages) {
        pdf.addPage(page);
    }
    pdf.finish();
    return file;
}

TEST(HaruPdfRenderer, PlacesEveryWordWhereQtsPdfPlacesIt) {
    QTemporaryDir dir;
    const Page page = reportPage();
    const std::vector<Word> qt =
        pdfWords(writeWith<PdfRenderer>(dir.filePath(QStringLiteral("qt.pdf")), {page}));
    const std::vector<Word> haru =
        pdfWords(writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("haru.pdf")), {page}));
    if (qt.empty()) {
        GTEST_SKIP() << "pdftotext não está instalado (poppler-utils)";
    }
    ASSERT_EQ(haru.size(), qt.size());
    // A tenth of a millimetre: well under what an eye sees on paper, well over rounding.
    constexpr double kToleranceMm = 0.1;
    for (std::size_t i = 0; i < qt.size(); ++i) {
        const QString& word = qt[i].text;
        EXPECT_EQ(haru[i].text, word);
        EXPECT_NEAR(haru[i].pt.left() / kPointsPerMm, qt[i].pt.left() / kPointsPerMm, kToleranceMm)
            << word.toStdString();
        EXPECT_NEAR(haru[i].pt.right() / kPointsPerMm, qt[i].pt.right() / kPointsPerMm,
                    kToleranceMm)
            << word.toStdString();
        EXPECT_NEAR(haru[i].pt.top() / kPointsPerMm, qt[i].pt.top() / kPointsPerMm, kToleranceMm)
            << word.toStdString();
        EXPECT_NEAR(haru[i].pt.bottom() / kPointsPerMm, qt[i].pt.bottom() / kPointsPerMm,
                    kToleranceMm)
            << word.toStdString();
    }
}

TEST(HaruPdfRenderer, PortugueseTextReadsBackFromEmbeddedFontSubsets) {
    QTemporaryDir dir;
    const QString file =
        writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("r.pdf")), {reportPage(1, 3)},
                                   QStringLiteral("Relatório de desossa"));
    const auto text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")});
    REQUIRE_TOOL(text, "pdftotext");
    for (const char* expected : {"Linha Produção:", "Classificação é ótima", "Pág. 1 de 3",
                                 "Peso — kg", "habilitação nº", "União Europeia"}) {
        EXPECT_TRUE(text->output.contains(QString::fromUtf8(expected)))
            << expected << " not in:\n"
            << text->output.toStdString();
    }
    const auto info = runTool(QStringLiteral("pdfinfo"), {file});
    REQUIRE_TOOL(info, "pdfinfo");
    EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Title")),
              QStringLiteral("Relatório de desossa"));

    // Every font embedded, as a subset: pdffonts' "emb" and "sub" columns.
    const auto fonts = runTool(QStringLiteral("pdffonts"), {file});
    REQUIRE_TOOL(fonts, "pdffonts");
    static const QRegularExpression row(
        QStringLiteral("^(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"),
        QRegularExpression::MultilineOption);
    int seen = 0;
    for (auto it = row.globalMatch(fonts->output); it.hasNext();) {
        const auto m = it.next();
        EXPECT_TRUE(m.captured(1).contains(QStringLiteral("LiberationSans")))
            << m.captured(0).toStdString();
        EXPECT_EQ(m.captured(2), QStringLiteral("yes"))
            << "embedded: " << m.captured(0).toStdString();
        EXPECT_EQ(m.captured(3), QStringLiteral("yes"))
            << "subset: " << m.captured(0).toStdString();
        ++seen;
    }
    EXPECT_GE(seen, 2) << "regular and bold: " << fonts->output.toStdString();
}

// The page as pdftoppm paints it, at 96 dpi.
QImage rasterised(const QString& pdf) {
    const QString prefix = pdf + QStringLiteral("-img");
    const auto result = runTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), pdf, prefix});
    if (!result || result->exitCode != 0) {
        return {};
    }
    return QImage(prefix + QStringLiteral(".png"));
}

QRgb pixelAtMm(const QImage& image, double xMm, double yMm) {
    constexpr double kPixelsPerMm = 96.0 / 25.4;
    return image.pixel(static_cast<int>(xMm * kPixelsPerMm), static_cast<int>(yMm * kPixelsPerMm));
}

TEST(HaruPdfRenderer, DrawsRulesBoxesGreyFillsAndTheLogo) {
    Page page;
    PageItem rule;
    rule.kind = PageItem::Kind::Line;
    rule.box = {20, 40, 100, 0};
    rule.penWidthMm = 0.5;
    PageItem column = rule;
    column.box = {130, 30, 0, 30};
    const PageItem grey = filledBox({20, 50, 40, 20}, 0xDDDDDD, 0.5);
    // A logo of 2:1 with a transparent left half, in a 30 x 20 mm box: it keeps its shape,
    // from x 80 to 110 and y 52.5 to 67.5, red on the right half only.
    QImage logo(20, 10, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x) {
            logo.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    PageItem image;
    image.kind = PageItem::Kind::Image;
    image.box = {80, 50, 30, 20};
    image.image = logo;
    // Text drawn over the grey box stays visible above it.
    PageItem caption =
        textItem(QStringLiteral("TOTAL"), {22, 52, 30, 6}, HAlign::Left, VAlign::Top, 14, true);
    page.items = {rule, column, grey, caption, image};

    QTemporaryDir dir;
    const QImage shown =
        rasterised(writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("g.pdf")), {page}));
    if (shown.isNull()) {
        GTEST_SKIP() << "pdftoppm não está instalado (poppler-utils)";
    }
    auto gray = [&](double x, double y) {
        return qGray(pixelAtMm(shown, x, y));
    };
    struct Probe {
        const char* what;
        double x, y;
        int minGray, maxGray;
    };
    const Probe probes[] = {
        {"rule start", 21, 40, 0, 100},          {"rule middle", 70, 40, 0, 100},
        {"rule end", 119, 40, 0, 100},           {"column rule", 130, 45, 0, 100},
        {"under the rule", 70, 42, 250, 255},    {"grey fill", 45, 67, 215, 228},
        {"box outline", 20, 60, 0, 100},         {"logo's transparent half", 88, 60, 250, 255},
        {"above the logo", 100, 51.5, 250, 255}, {"below the logo", 100, 68.5, 250, 255},
    };
    for (const Probe& p : probes) {
        const int g = gray(p.x, p.y);
        EXPECT_GE(g, p.minGray) << p.what;
        EXPECT_LE(g, p.maxGray) << p.what;
    }
    const QRgb red = pixelAtMm(shown, 102, 60);
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qGreen(red), 60);
    EXPECT_LT(qBlue(red), 60);
    // Some ink of the caption within the grey box: the fill did not cover it.
    int dark = 0;
    for (double x = 22; x < 40; x += 0.25) {
        for (double y = 52; y < 57; y += 0.25) {
            dark += gray(x, y) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10) << "the caption's ink over the grey";
}

// The writer saves the drawing state around a text clipped to its box and restores it after:
// the colour it then believes is set must be the one the restore brought back. A grey box, a
// clipped text, then a text in black: the last one prints black, not in the box's grey.
TEST(HaruPdfRenderer, AClippedTextLeavesTheNextTextsColourAsItWas) {
    Page page;
    const PageItem grey = filledBox({20, 20, 60, 10}, 0xDDDDDD);
    page.items = {grey,
                  textItem(QStringLiteral("um texto muito mais longo que a sua caixa"),
                           {20, 40, 12, 5}),
                  textItem(QStringLiteral("PRETO"), {20, 60, 60, 12}, HAlign::Left, VAlign::Top,
                           28, true)};
    QTemporaryDir dir;
    const QImage shown =
        rasterised(writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("c.pdf")), {page}));
    if (shown.isNull()) {
        GTEST_SKIP() << "pdftoppm não está instalado (poppler-utils)";
    }
    int darkest = 255;
    for (double x = 20; x < 60; x += 0.25) {
        for (double y = 60; y < 72; y += 0.25) {
            darkest = std::min(darkest, qGray(pixelAtMm(shown, x, y)));
        }
    }
    EXPECT_LT(darkest, 60) << "the text after the clipped one is black";
}

// One page of a document as pdftoppm paints it, at 96 dpi.
QImage rasterisedPage(const QString& pdf, int page) {
    const QString prefix = pdf + QStringLiteral("-%1").arg(page);
    const auto result =
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    if (!result || result->exitCode != 0) {
        return {};
    }
    return QImage(prefix + QStringLiteral(".png"));
}

// Pages whose count texts are painted once the count is known print as if it had been known
// all along: what comes after the text on the page still covers it, and takes its own colour
// and font, not the ones the text left.
TEST(HaruPdfRenderer, ACountFilledInAtTheEndPrintsAsIfKnownFromTheStart) {
    constexpr int kPages = 3;
    auto page = [](int number, bool countOpen) {
        PageItem rule;
        rule.kind = PageItem::Kind::Line;
        rule.box = {20, 30, 150, 0};
        PageItem count =
            textItem(QStringLiteral("Pág. %1 de %2")
                         .arg(number)
                         .arg(countOpen ? QStringLiteral("%1") : QString::number(kPages)),
                     {20, 40, 80, 8}, HAlign::Left, VAlign::Top, 16, true);
        count.textRgb = 0xCC0000;
        count.awaitsPageCount = countOpen;
        const PageItem cover = filledBox({45, 38, 12, 12}, 0x33AA33);
        Page made;
        made.number = number;
        made.items = {textItem(QStringLiteral("ANTES"), {20, 20, 60, 5}), rule, count, cover,
                      textItem(QStringLiteral("DEPOIS"), {20, 60, 60, 5})};
        // The last page stamps its count down the page, one text after another: its content
        // is then more streams than are compressed at a time.
        for (int stamp = 0; number == kPages && stamp < 6; ++stamp) {
            count.box.y = 80 + 12 * stamp;
            made.items.push_back(count);
            made.items.push_back(
                textItem(QStringLiteral("entre"), {120, 80.0 + 12 * stamp, 30, 5}));
        }
        return made;
    };
    QTemporaryDir dir;
    const QString known = dir.filePath(QStringLiteral("conhecida.pdf"));
    const QString filled = dir.filePath(QStringLiteral("preenchida.pdf"));
    {
        HaruPdfRenderer pdf(known);
        HaruPdfRenderer later(filled);
        for (int n = 1; n <= kPages; ++n) {
            pdf.addPage(page(n, false));
            later.addPage(page(n, true));
        }
        later.pageCountKnown(kPages);
        pdf.finish();
        later.finish();
    }
    for (int n = 1; n <= kPages; ++n) {
        const QImage expected = rasterisedPage(known, n);
        if (expected.isNull()) {
            GTEST_SKIP() << "pdftoppm não está instalado (poppler-utils)";
        }
        EXPECT_TRUE(rasterisedPage(filled, n) == expected) << "page " << n;
    }
    const auto text = runTool(QStringLiteral("pdftotext"), {filled, QStringLiteral("-")});
    REQUIRE_TOOL(text, "pdftotext");
    EXPECT_TRUE(text->output.contains(QStringLiteral("de 3"))) << text->output.toStdString();

    // Never told the count, it writes no document rather than one that says "%1".
    HaruPdfRenderer untold(dir.filePath(QStringLiteral("sem-contagem.pdf")));
    untold.addPage(page(1, true));
    EXPECT_THROW(untold.finish(), std::logic_error);
}

struct SizeCase {
    const char* name;
    double widthMm;
    double heightMm;
};

// Enough pages that some are still being compressed when later ones are painted and some
// when the document is saved: each page's content lands on its own page.
TEST(HaruPdfRenderer, PagesArriveInOrderEachOnItsOwnPaper) {
    const SizeCase sizes[] = {
        {"A4 retrato", 210, 297}, {"A4 paisagem", 297, 210}, {"etiqueta", 100, 150}};
    constexpr int kPaginas = 13;
    auto tamanho = [&sizes](int pagina) -> const SizeCase& { return sizes[pagina % 3]; };
    auto rotulo = [&tamanho](int pagina) {
        return QStringLiteral("%1 folha %2").arg(QString::fromUtf8(tamanho(pagina).name)).arg(pagina + 1);
    };
    std::vector<Page> pages;
    for (int i = 0; i < kPaginas; ++i) {
        Page page;
        page.widthMm = tamanho(i).widthMm;
        page.heightMm = tamanho(i).heightMm;
        page.items.push_back(textItem(rotulo(i), {10, 10, 80, 5}));
        pages.push_back(page);
    }
    QTemporaryDir dir;
    const QString file = writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("p.pdf")), pages);
    const auto info = runTool(QStringLiteral("pdfinfo"),
                              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QString::number(kPaginas), file});
    REQUIRE_TOOL(info, "pdfinfo");
    EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Pages")), QString::number(kPaginas));
    static const QRegularExpression re(
        QStringLiteral("Page\\s+(\\d+) size:\\s*([\\d.]+) x ([\\d.]+) pts"));
    int seen = 0;
    for (auto it = re.globalMatch(info->output); it.hasNext();) {
        const auto m = it.next();
        const SizeCase& size = tamanho(m.captured(1).toInt() - 1);
        EXPECT_NEAR(m.captured(2).toDouble() / kPointsPerMm, size.widthMm, 0.1) << size.name;
        EXPECT_NEAR(m.captured(3).toDouble() / kPointsPerMm, size.heightMm, 0.1) << size.name;
        ++seen;
    }
    EXPECT_EQ(seen, kPaginas);
    const auto text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    REQUIRE_TOOL(text, "pdftotext");
    const QStringList shown = text->output.split(QLatin1Char('\f'));
    ASSERT_GE(shown.size(), kPaginas);
    for (int i = 0; i < kPaginas; ++i) {
        EXPECT_EQ(shown[i].trimmed(), rotulo(i)) << "página " << i + 1;
    }
}

TEST(HaruPdfRenderer, ADocumentWithoutPagesOrNeverFinishedStillOpens) {
    QTemporaryDir dir;
    const QString unfinished = dir.filePath(QStringLiteral("sem-finish.pdf"));
    const QString empty = dir.filePath(QStringLiteral("vazio.pdf"));
    {
        HaruPdfRenderer pdf(unfinished);
        pdf.addPage(reportPage(1, 2));
        pdf.addPage(reportPage(2, 2));
    }
    HaruPdfRenderer(empty).finish();
    for (const auto& [file, pages] : {std::pair{unfinished, 2}, std::pair{empty, 1}}) {
        const auto info = runTool(QStringLiteral("pdfinfo"), {file});
        REQUIRE_TOOL(info, "pdfinfo");
        EXPECT_EQ(info->exitCode, 0) << file.toStdString();
        EXPECT_EQ(pdfInfoValue(info->output, QStringLiteral("Pages")).toInt(), pages)
            << file.toStdString();
    }
}

// libharu takes at most 64 KB in one text operation; a text run may hold more (a list of
// thousands of codes, a pasted word). Each case's run is longer than that in the bytes it is
// written in, and every word of it must reach the PDF, in order. The page is as wide as a PDF
// allows and the letters tiny, so that the whole run stands on the page where pdftotext reads
// (at a hundred times its usual resolution: it keeps no more than 50 000 letters a page that
// measure under three of its pixels).
QString numberedWords(int count, const QString& pattern) {
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += pattern.arg(i, 5, 10, QLatin1Char('0'));
    }
    return text;
}

TEST(HaruPdfRenderer, ARunPastWhatLibharuTakesInOneOperationPrintsWhole) {
    // 7 000 x 10 bytes in WinAnsi.
    const QString latin = numberedWords(7000, QStringLiteral("%1     "));
    // Outside WinAnsi, written as UTF-8: 6 500 x 11 bytes, the dash taking three.
    const QString unicode = numberedWords(6500, QStringLiteral("\u2014%1   "));
    // One word of 33 000 letters of two bytes each.
    const QString word = QString(33000, QChar(0x0151));
    struct Case {
        const char* name;
        QString text;
        HAlign hAlign;
        bool wordWrap;
        double boxWidthMm; // narrower than the run: clipped to its box
    };
    const Case cases[] = {
        {"WinAnsi, left-aligned", latin, HAlign::Left, false, 4900},
        {"WinAnsi, right-aligned", latin, HAlign::Right, false, 4900},
        {"WinAnsi, clipped to a narrower box", latin, HAlign::Left, false, 1000},
        {"UTF-8, centred", unicode, HAlign::Center, false, 4900},
        {"a wrapped item whose only word is longer than its box", word, HAlign::Left, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.widthMm = 5000; // 14 173 pt, libharu's widest is 14 400
        page.heightMm = 20;
        PageItem item = textItem(c.text, {50, 5, c.boxWidthMm, 5}, c.hAlign, VAlign::Top, 0.4);
        item.wordWrap = c.wordWrap;
        page.items.push_back(item);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("longo.pdf"));
        try {
            writeWith<HaruPdfRenderer>(file, {page});
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const auto text = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-r"), QStringLiteral("7200"),
                                   QStringLiteral("-raw"), file, QStringLiteral("-")});
        REQUIRE_TOOL(text, "pdftotext");
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList shown = text->output.split(blanks, Qt::SkipEmptyParts);
        const QStringList expected = c.text.split(blanks, Qt::SkipEmptyParts);
        ASSERT_EQ(shown.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (shown[i] != expected[i]) {
                ADD_FAILURE() << "word " << i << " reads \"" << shown[i].left(20).toStdString()
                              << "\"";
                break;
            }
        }
    }
}

// Letters smaller than a pixel of the resolution text is measured at print as asked, however
// small: a PDF takes no size 0.
TEST(HaruPdfRenderer, LettersTooSmallToMeasureStillPrint) {
    for (const double size : {0.05, 0.1}) {
        SCOPED_TRACE(size);
        Page page;
        page.items.push_back(
            textItem(QStringLiteral("Total"), {10, 10, 100, 10}, HAlign::Left, VAlign::Top, size));
        QTemporaryDir dir;
        const QString file =
            writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("miudo.pdf")), {page});
        const auto text = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-r"), QStringLiteral("7200"),
                                   QStringLiteral("-raw"), file, QStringLiteral("-")});
        REQUIRE_TOOL(text, "pdftotext");
        EXPECT_EQ(text->output.trimmed(), QStringLiteral("Total"));
    }
}

void writeToBuffer(const Page& page) {
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    HaruPdfRenderer pdf(device, QStringLiteral("r20.pdf"));
    pdf.addPage(page);
    pdf.finish();
}

TEST(HaruPdfRenderer, AFailureSaysWhatWentWrongInPortuguese) {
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
        {"a path in a missing folder", [&] { HaruPdfRenderer pdf(missingFolder); },
         QStringLiteral("Não foi possível gravar o PDF \"%1\": %2.")
             .arg(missingFolder, probe.errorString())},
        {"a device whose writes fail",
         [] {
             FullDevice device;
             HaruPdfRenderer pdf(device, QStringLiteral("r13.pdf"));
             pdf.addPage(reportPage());
             pdf.finish();
         },
         QStringLiteral("Não foi possível gravar o PDF \"r13.pdf\": sem espaço no dispositivo.")},
        {"a device that was never opened",
         [] {
             QBuffer device;
             HaruPdfRenderer pdf(device);
             pdf.addPage(reportPage());
             pdf.finish();
         },
         QStringLiteral("Não foi possível gravar o PDF: o destino não está aberto para gravação.")},
        // What libharu cannot take is said as itself, before it reaches libharu (whose status
        // would otherwise be blamed on the next font to load).
        {"a page wider than a PDF can be",
         [] {
             Page page = reportPage();
             page.widthMm = 6000;
             writeToBuffer(page);
         },
         QStringLiteral(
             "Não foi possível gravar o PDF \"r20.pdf\": a página 1 mede 6.000 x 297 mm, "
             "e um PDF admite de 1,1 a 5.080 mm de lado.")},
        {"a page shorter than a PDF can be",
         [] {
             Page page = reportPage();
             page.heightMm = 1;
             writeToBuffer(page);
         },
         QStringLiteral("Não foi possível gravar o PDF \"r20.pdf\": a página 1 mede 210 x 1 mm, "
                        "e um PDF admite de 1,1 a 5.080 mm de lado.")},
        {"a letter larger than a PDF can show",
         [] {
             Page page = reportPage();
             // 600.12 pt is 5 001 pixels at the resolution text is measured at: just too large.
             page.items.push_back(textItem(QStringLiteral("TOTAL"), {20, 100, 100, 300},
                                           HAlign::Left, VAlign::Top, 600.12, true));
             writeToBuffer(page);
         },
         QStringLiteral(
             "Não foi possível gravar o PDF \"r20.pdf\": o texto \"TOTAL\" está em fonte "
             "de 600,1 pt, e um PDF admite até 600 pt.")},
    };
    for (const Case& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message.toStdString()) << c.name;
        }
    }
}

} // namespace

// A character beyond the basic plane (an emoji), which the embedded fonts lack and libharu
// would drop without a trace, shows as the replacement character: in one run, in a wrapped
// paragraph, and in a run that goes out in pieces, one mark for each.
TEST(HaruPdfRenderer, ACharacterBeyondTheBasicPlaneShowsAsAMark) {
    const QString emoji = QStringLiteral("\U0001F600");
    const QString mark = QString(QChar::ReplacementCharacter);
    // Past 64 KB in UTF-8, an emoji at every place a piece could end.
    const QString longRun = QStringLiteral("\u2014") + emoji.repeated(6000) + QStringLiteral(" x") +
                            emoji.repeated(6000) + QStringLiteral(" fim");
    struct Case {
        const char* name;
        QString text;
        bool wordWrap;
        double pointSize;
        QString expected;
    };
    const Case cases[] = {
        {"one run", QStringLiteral("Peso ") + emoji + QStringLiteral(" \u2014 kg total"), false, 8,
         QStringLiteral("Peso ") + mark + QStringLiteral(" \u2014 kg total")},
        {"a wrapped paragraph",
         QStringLiteral("Conforme ") + emoji + QStringLiteral(" para Uni\u00e3o Europeia e Chile"),
         true, 8,
         QStringLiteral("Conforme ") + mark + QStringLiteral(" para Uni\u00e3o Europeia e Chile")},
        {"a run in pieces", longRun, false, 0.4, QString(longRun).replace(emoji, mark)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.widthMm = 5000;
        page.heightMm = 60;
        PageItem item = textItem(c.text, {10, 10, c.wordWrap ? 40.0 : 4900.0, 40}, HAlign::Left,
                                 VAlign::Top, c.pointSize);
        item.wordWrap = c.wordWrap;
        page.items.push_back(item);
        QTemporaryDir dir;
        const QString file =
            writeWith<HaruPdfRenderer>(dir.filePath(QStringLiteral("emoji.pdf")), {page});
        const auto text = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-r"), QStringLiteral("7200"),
                                   QStringLiteral("-raw"), file, QStringLiteral("-")});
        REQUIRE_TOOL(text, "pdftotext");
        QString shown = text->output;
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        EXPECT_TRUE(shown.contains(c.expected)) << shown.right(300).toStdString();
    }
}
