#pragma once

#include "PageModel.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <functional>
#include <vector>

// A banded report: page set-up, bands with items, groups on break fields of the main
// pipeline. Positions are millimetres from the band's top-left corner inside the margins.
// Screens change items (text, visibility, position, width) in the events, at print time.
namespace platform::report {

enum class SystemVariable { PrintDate, PrintTime, PrintDateTime, PageNumber, PageCount, PageNofM };
enum class Calculation { Sum, Count };

struct ReportItem {
    enum class Kind {
        Label,
        DataText,
        Memo,
        DataMemo,
        Shape,
        Line,
        Image,
        SystemVariable,
        Calc,
        Region
    };

    Kind kind = Kind::Label;
    QString name;
    RectMm box;
    bool visible = true;
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    unsigned int textRgb = 0x000000;

    QString text;          // Label, Memo
    QString field;         // DataText, DataMemo, Calc: a field of the main pipeline
    QString displayFormat; // DataText, Calc, SystemVariable
    bool blankWhenZero = false;
    bool growDownward = false; // Memo, DataMemo: the item, and its band, grow with the text
    bool keepEmptyLines = true;

    double penWidthMm = 0.2; // Shape, Line
    bool filled = false;     // Shape
    unsigned int fillRgb = 0xFFFFFF;
    bool outline = true;          // Shape
    bool vertical = false;        // Line: vertical when set, else horizontal
    bool stretchWithBand = false; // Line, Shape: take the band's final height

    QImage image; // Image
    bool keepAspect = true;

    SystemVariable variable = SystemVariable::PageNumber;
    Calculation calculation = Calculation::Sum;
    int resetGroup = -1; // Calc: index of the group whose header restarts it; -1 never

    // The text a label of N of M uses: "%1" page, "%2" count.
    QString pageNofMFormat = QStringLiteral("Página %1 de %2");

    // Region: a container whose items are placed relative to it. It grows with them, takes
    // no room when hidden, and moves the band's items that stand below it by as much.
    std::vector<ReportItem> children;
};

struct Band;
struct Group;
struct SubReport;

struct Band {
    double heightMm = 0;
    bool visible = true;
    std::vector<ReportItem> items;
    // Printed inline below the band's own items, each over its own pipeline.
    std::vector<SubReport> subReports;
    std::function<void(Band&)> beforePrint;

    // An item of the band or of one of its regions, by name.
    ReportItem* item(const QString& name);
};

struct Group {
    QString breakField;
    bool newPageOnBreak = false;
    bool keepTogether = false; // the header is never left at a page's end without its rows
    // The header prints again at the top of every page the group goes on to; the item named
    // here then says it continues (the report's continuationMark after its text).
    bool reprintHeaderOnNewPage = false;
    QString continuedItem;
    Band header;
    // When it has items, printed instead of the header on the pages the group goes on to (a
    // header whose column headings stand in a sub-report below its other lists).
    Band continuationHeader;
    Band footer;
    std::function<void()> beforeHeaderGenerate; // the pipeline stands on the group's first row
};

// A report inside a band: its own pipeline, title, groups, detail and summary; page headers
// and footers are the main report's.
struct SubReport {
    QString name;
    bool visible = true;
    bool keepTogether = false; // starts on a new page rather than split, when it fits one
    // A table: its title band (caption and column headings) never stands at a page's foot
    // without its first row, and prints again at the top of every page its rows go on to,
    // the item named continuedItem then followed by the report's continuationMark.
    bool repeatTitleOnNewPage = false;
    QString continuedItem;
    platform::data::DataSet* pipeline = nullptr;
    Band title;
    Band detail;
    Band summary;
    std::vector<Group> groups;
    std::function<void()> beforeDetail; // the sub-report's pipeline stands on the row
};

struct PageSetup {
    double widthMm = 210;
    double heightMm = 297;
    double marginLeftMm = 10;
    double marginTopMm = 10;
    double marginRightMm = 10;
    double marginBottomMm = 10;
};

struct Report {
    PageSetup page;
    platform::data::DataSet* pipeline = nullptr; // the main pipeline; the report walks it
    Band title;
    Band pageHeader;
    Band detail;
    Band summary;
    Band pageFooter;
    std::vector<Group> groups; // outermost first
    std::function<void()> beforeGenerate;
    QDateTime printedAt; // invalid: the moment generation starts
    // The print job's name and the PDF's title.
    QString documentName = QStringLiteral("Report");
    // What a heading printed again on a page its table goes on to says after its text.
    QString continuationMark = QStringLiteral(" (continuação)");

    // A sub-report of any band, by name.
    SubReport* subReport(const QString& name);
    // An item by name, wherever it stands: any band, group band, region or sub-report (the
    // first in print order when names repeat); findItem gives null for an unknown name, item
    // throws std::logic_error.
    ReportItem* findItem(const QString& name);
    ReportItem& item(const QString& name);
};

} // namespace platform::report
