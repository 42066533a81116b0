#include "PdfTools.h"
#include "platform/report/HaruPdfRenderer.h"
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

PageItem textItem(const QString& text, RectMm box, HAlign h = HAlign::Left,
                  VAlign v = VAlign::Top, double size = 8, bool bold = false) {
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

} // namespace
