#include "ReportItems.h"

namespace platform::report::items {

namespace {

ReportItem item(ReportItem::Kind kind, const QString& name, RectMm box) {
    ReportItem made;
    made.kind = kind;
    made.name = name;
    made.box = box;
    return made;
}

} // namespace

FontSpec arial(double pointSize, bool bold, bool italic) {
    FontSpec font;
    font.pointSize = pointSize;
    font.bold = bold;
    font.italic = italic;
    return font;
}

ReportItem label(const QString& name, const QString& text, RectMm box, FontSpec font,
                 HAlign align) {
    ReportItem made = item(ReportItem::Kind::Label, name, box);
    made.text = text;
    made.font = font;
    made.hAlign = align;
    return made;
}

ReportItem dataText(const QString& name, const QString& field, RectMm box, FontSpec font,
                    HAlign align, const QString& format) {
    ReportItem made = item(ReportItem::Kind::DataText, name, box);
    made.field = field;
    made.font = font;
    made.hAlign = align;
    made.displayFormat = format;
    return made;
}

ReportItem calc(const QString& name, Calculation kind, const QString& field, RectMm box,
                FontSpec font, int resetGroup, const QString& format) {
    ReportItem made = item(ReportItem::Kind::Calc, name, box);
    made.calculation = kind;
    made.field = field;
    made.font = font;
    made.hAlign = HAlign::Right;
    made.resetGroup = resetGroup;
    made.displayFormat = format;
    return made;
}

ReportItem shape(const QString& name, RectMm box, bool outline, std::optional<unsigned int> fill) {
    ReportItem made = item(ReportItem::Kind::Shape, name, box);
    made.outline = outline;
    made.filled = fill.has_value();
    made.fillRgb = fill.value_or(0xFFFFFF);
    return made;
}

ReportItem verticalRule(const QString& name, double x, double top, double height, double penWidthMm,
                        bool stretchWithBand) {
    ReportItem made = item(ReportItem::Kind::Line, name, {x, top, 0, height});
    made.vertical = true;
    made.penWidthMm = penWidthMm;
    made.stretchWithBand = stretchWithBand;
    return made;
}

ReportItem horizontalRule(const QString& name, RectMm box, double penWidthMm) {
    ReportItem made = item(ReportItem::Kind::Line, name, box);
    made.penWidthMm = penWidthMm;
    return made;
}

ReportItem image(const QString& name, RectMm box, bool keepAspect) {
    ReportItem made = item(ReportItem::Kind::Image, name, box);
    made.keepAspect = keepAspect;
    return made;
}

ReportItem systemVariable(const QString& name, SystemVariable variable, RectMm box, FontSpec font,
                          HAlign align, const QString& format) {
    ReportItem made = item(ReportItem::Kind::SystemVariable, name, box);
    made.variable = variable;
    made.font = font;
    made.hAlign = align;
    if (variable == SystemVariable::PageNofM && !format.isEmpty()) {
        made.pageNofMFormat = format;
    } else {
        made.displayFormat = format;
    }
    return made;
}

ReportItem memo(const QString& name, const QString& text, RectMm box, FontSpec font,
                bool keepEmptyLines) {
    ReportItem made = label(name, text, box, font);
    made.kind = ReportItem::Kind::Memo;
    made.growDownward = true;
    made.keepEmptyLines = keepEmptyLines;
    return made;
}

ReportItem dataMemo(const QString& name, const QString& field, RectMm box, FontSpec font,
                    HAlign align, bool keepEmptyLines) {
    ReportItem made = dataText(name, field, box, font, align);
    made.kind = ReportItem::Kind::DataMemo;
    made.growDownward = true;
    made.keepEmptyLines = keepEmptyLines;
    return made;
}

ReportItem region(const QString& name, RectMm box, std::vector<ReportItem> children) {
    ReportItem made = item(ReportItem::Kind::Region, name, box);
    made.children = std::move(children);
    return made;
}

} // namespace platform::report::items
