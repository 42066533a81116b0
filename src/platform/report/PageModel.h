#pragma once

#include <QImage>
#include <QString>
#include <vector>

// What a generated report is: pages of positioned primitives, in millimetres from the page's
// top-left corner. Every renderer (preview image, printer, PDF) paints this and nothing else,
// so screen, paper and PDF agree; tests read it.
namespace platform::report {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct RectMm {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct PageItem {
    enum class Kind { Text, Line, Rectangle, Image };

    Kind kind = Kind::Text;
    RectMm box;
    // Text: laid out inside the box; wrapped when wordWrap, otherwise one line clipped to it.
    QString text;
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    // Text that shows the report's page count, which layout does not know yet: the text is
    // its format with the page number filled in and the count's marker left ("%1" alone,
    // "%2" after the number), for QString::arg to fill. Pages reach a sink with the count
    // filled in and this cleared, unless the sink fills it in itself.
    bool awaitsPageCount = false;
    // Text on one line: its width in `font` as layout measured it (line ends as blanks), so a
    // renderer on another thread aligns it without shaping it again; negative: not measured.
    // Not part of what the page shows: the page model leaves it out.
    double measuredWidthMm = -1;
    // Line: from (x, y) to (x + width, y + height); a horizontal line has height 0.
    // Rectangle: outline when penWidthMm > 0, filled when fill is set.
    double penWidthMm = 0.2;
    bool filled = false;
    unsigned int fillRgb = 0xFFFFFF; // 0xRRGGBB
    unsigned int penRgb = 0x000000;
    unsigned int textRgb = 0x000000;
    // Image: scaled into the box (keepAspect keeps its proportions, centred).
    QImage image;
    bool keepAspect = true;
};

// Where one band stands on a page, for the checks that every laid-out page passes (nothing
// outside the printable area, no two bands over each other, no heading left at a page's foot).
struct BandSpan {
    enum class Kind { PageHeader, Title, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
    Kind kind = Kind::Detail;
    int group = -1;      // a group band's group, the outermost 0
    QString subReport;   // the sub-report the band belongs to; empty: the report's own
    double top = 0;      // from the page's top
    double height = 0;
    bool continues = false; // split: the rest of the band is on the next page
    bool reprinted = false; // a heading printed again at the top of a page its table goes on
};

struct Page {
    int number = 1; // from 1
    double widthMm = 210;
    double heightMm = 297;
    // The part of the page inside the margins; empty (zero size) when unknown: then the page.
    RectMm printable;
    std::vector<PageItem> items;
    std::vector<BandSpan> bands; // in print order
};

// Receives pages as generation finishes them, so a renderer can write and forget each one.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page page) = 0;
    // A sink that fills in the page count itself takes pages whose count texts are still open
    // (PageItem::awaitsPageCount), and generation keeps no pages back for it. Any other sink
    // gets its pages with the count filled in.
    virtual bool fillsInPageCount() const { return false; }
    // Told once the last page is out.
    virtual void pageCountKnown(int count) { (void)count; }
};

// Keeps every page: for tests and for the preview of a small report.
class PageCollector : public PageSink {
public:
    void addPage(Page page) override { pages.push_back(std::move(page)); }
    std::vector<Page> pages;
};

} // namespace platform::report
