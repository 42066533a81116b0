#include "platform/report/PageStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace platform::report;

namespace {

// Pages that use every field of an item away from its default, texts in and outside
// Latin-1, two fonts, and one image shown on every page besides one of its own.
std::vector<Page> variedPages(const QImage& logo, int count) {
    std::vector<Page> pages;
    for (int n = 1; n <= count; ++n) {
        Page page;
        page.number = n;
        page.widthMm = n % 2 == 0 ? 297 : 210;
        page.heightMm = n % 2 == 0 ? 210 : 297;
        page.printable = {10, 10.5, page.widthMm - 20, page.heightMm - 20.25};
        page.bands.push_back({BandSpan::Kind::PageHeader, -1, {}, 10, 30, false, false});
        page.bands.push_back(
            {BandSpan::Kind::GroupHeader, n % 3, QStringLiteral("ppSeção"), 40, 5.5, false, true});
        page.bands.push_back({BandSpan::Kind::Detail, -1, {}, 45.5, 200, true, false});
        PageItem text;
        text.text = QStringLiteral("Pág. %1 de %2").arg(n);
        text.awaitsPageCount = true;
        text.box = {150.123456789, 280.1, 40.3, 4.0000001};
        text.hAlign = HAlign::Right;
        text.vAlign = VAlign::Bottom;
        text.font = {QStringLiteral("Arial"), 7.5, true, true};
        text.textRgb = 0x112233;
        page.items.push_back(text);
        PageItem memo;
        memo.text = QStringLiteral("Peso — %1 kg ≥ limite\nconforme").arg(n);
        memo.wordWrap = true;
        memo.hAlign = HAlign::Center;
        memo.vAlign = VAlign::Center;
        memo.box = {10, 20.5 + n, 30, 12};
        page.items.push_back(memo);
        PageItem line;
        line.kind = PageItem::Kind::Line;
        line.box = {10, 40, 0, 25.25};
        line.penWidthMm = 0.5;
        line.penRgb = 0x808080;
        page.items.push_back(line);
        PageItem box;
        box.kind = PageItem::Kind::Rectangle;
        box.box = {12, 50, 60, 9};
        box.filled = true;
        box.fillRgb = 0xDDDDDD;
        box.penWidthMm = 0;
        page.items.push_back(box);
        PageItem shown;
        shown.kind = PageItem::Kind::Image;
        shown.box = {5, 5, 30, 12};
        shown.image = logo;
        shown.keepAspect = false;
        page.items.push_back(shown);
        QImage own(2, 3, QImage::Format_RGB32);
        own.fill(QColor::fromRgb(n, 2 * n, 3 * n));
        shown.image = own;
        page.items.push_back(shown);
        PageItem measured;
        measured.text = QString::number(n * 1.5, 'f', 3);
        measured.measuredWidthMm = 11.0 / 3 + n;
        measured.box = {60, 20, 30, 4};
        page.items.push_back(measured);
        pages.push_back(page);
    }
    return pages;
}

void expectSameItem(const PageItem& back, const PageItem& in, const std::string& where) {
    EXPECT_EQ(back.kind, in.kind) << where;
    EXPECT_EQ(back.box.x, in.box.x) << where;
    EXPECT_EQ(back.box.y, in.box.y) << where;
    EXPECT_EQ(back.box.width, in.box.width) << where;
    EXPECT_EQ(back.box.height, in.box.height) << where;
    EXPECT_EQ(back.text, in.text) << where;
    EXPECT_EQ(back.font, in.font) << where;
    EXPECT_EQ(back.hAlign, in.hAlign) << where;
    EXPECT_EQ(back.vAlign, in.vAlign) << where;
    EXPECT_EQ(back.wordWrap, in.wordWrap) << where;
    EXPECT_EQ(back.awaitsPageCount, in.awaitsPageCount) << where;
    EXPECT_EQ(back.measuredWidthMm, in.measuredWidthMm) << where;
    EXPECT_EQ(back.penWidthMm, in.penWidthMm) << where;
    EXPECT_EQ(back.filled, in.filled) << where;
    EXPECT_EQ(back.fillRgb, in.fillRgb) << where;
    EXPECT_EQ(back.penRgb, in.penRgb) << where;
    EXPECT_EQ(back.textRgb, in.textRgb) << where;
    EXPECT_EQ(back.image, in.image) << where;
    EXPECT_EQ(back.keepAspect, in.keepAspect) << where;
}

struct BoundCase {
    const char* name;
    qsizetype memoryBound;
    bool spills;
};

TEST(PageStore, GivesEveryPageBackAsItWasPutInWhereverItWasKept) {
    const BoundCase cases[] = {
        {"all in memory", qsizetype(1) << 30, false},
        {"every page to the file", 1, true},
        {"some to the file, the rest in memory", 1500, true},
    };
    QImage logo(8, 4, QImage::Format_ARGB32);
    logo.fill(QColor(200, 10, 10, 128));
    const std::vector<Page> pages = variedPages(logo, 7);
    for (const BoundCase& c : cases) {
        PageStore store(c.memoryBound);
        for (const Page& page : pages) {
            store.addPage(page);
        }
        EXPECT_EQ(store.pageCount(), 7) << c.name;
        EXPECT_EQ(store.spilled(), c.spills) << c.name;
        std::vector<Page> back;
        store.takePages([&](Page&& page) { back.push_back(std::move(page)); });
        ASSERT_EQ(back.size(), pages.size()) << c.name;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(back[p].number, pages[p].number) << c.name;
            EXPECT_EQ(back[p].widthMm, pages[p].widthMm) << c.name;
            EXPECT_EQ(back[p].heightMm, pages[p].heightMm) << c.name;
            EXPECT_EQ(back[p].printable.y, pages[p].printable.y) << c.name;
            EXPECT_EQ(back[p].printable.height, pages[p].printable.height) << c.name;
            ASSERT_EQ(back[p].bands.size(), pages[p].bands.size()) << c.name;
            for (std::size_t b = 0; b < pages[p].bands.size(); ++b) {
                const BandSpan& was = pages[p].bands[b];
                const BandSpan& is = back[p].bands[b];
                EXPECT_EQ(is.kind, was.kind) << c.name << ", band " << b;
                EXPECT_EQ(is.group, was.group) << c.name << ", band " << b;
                EXPECT_EQ(is.subReport, was.subReport) << c.name << ", band " << b;
                EXPECT_EQ(is.top, was.top) << c.name << ", band " << b;
                EXPECT_EQ(is.height, was.height) << c.name << ", band " << b;
                EXPECT_EQ(is.continues, was.continues) << c.name << ", band " << b;
                EXPECT_EQ(is.reprinted, was.reprinted) << c.name << ", band " << b;
            }
            ASSERT_EQ(back[p].items.size(), pages[p].items.size()) << c.name;
            for (std::size_t i = 0; i < pages[p].items.size(); ++i) {
                expectSameItem(back[p].items[i], pages[p].items[i],
                               std::string(c.name) + ", page " + std::to_string(p + 1) +
                                   ", item " + std::to_string(i));
            }
            // The logo comes back as the one image it was, not a copy per page.
            EXPECT_EQ(back[p].items[4].image.cacheKey(), logo.cacheKey()) << c.name;
        }
        EXPECT_EQ(store.pageCount(), 0) << c.name << ": taken pages are gone";
    }
}

// A temporary folder that cannot take the pages (here a file-size limit, as a full disk would):
// the run fails naming the file, its folder and the system's reason, never "Unknown error".
TEST(PageStore, ASpillThatCannotBeWrittenNamesTheFileAndTheReason) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(pasta.path()));
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
    std::string mensagem = "no error";
    {
        QImage logo(8, 4, QImage::Format_ARGB32);
        logo.fill(Qt::red);
        PageStore store(1);
        rlimit limite = antes;
        limite.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        try {
            for (const Page& page : variedPages(logo, 40)) {
                store.addPage(page);
            }
        } catch (const std::runtime_error& erro) {
            mensagem = erro.what();
        }
        setrlimit(RLIMIT_FSIZE, &antes);
    }
    std::signal(SIGXFSZ, sinalAntes);
    if (tmpdirAntes.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", tmpdirAntes);
    }
    const QString texto = QString::fromStdString(mensagem);
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("Não foi possível guardar as páginas no arquivo temporário %1/korva-paginas-")
            .arg(pasta.path())))
        << mensagem;
    EXPECT_TRUE(texto.endsWith(QStringLiteral("(pasta temporária %1): %2.")
                                   .arg(pasta.path(), QString::fromLocal8Bit(std::strerror(EFBIG)))))
        << mensagem;
    EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "the temporary file goes with the store";
}

} // namespace
