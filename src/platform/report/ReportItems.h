#pragma once

#include "ReportModel.h"

#include <optional>

// Short constructors for the items report layouts are made of, so a layout reads as the
// list of what it prints. Positions and sizes are millimetres inside the band.
namespace platform::report::items {

ReportItem label(const QString& name, const QString& text, RectMm box, FontSpec font,
                 HAlign align = HAlign::Left);
ReportItem dataText(const QString& name, const QString& field, RectMm box, FontSpec font,
                    HAlign align = HAlign::Left, const QString& format = {});
ReportItem calc(const QString& name, Calculation kind, const QString& field, RectMm box,
                FontSpec font, int resetGroup, const QString& format = {});
// A rectangle; without fill it is a frame.
ReportItem shape(const QString& name, RectMm box, bool outline = true,
                 std::optional<unsigned int> fill = std::nullopt);
ReportItem verticalRule(const QString& name, double x, double top, double height, double penWidthMm,
                        bool stretchWithBand);
ReportItem horizontalRule(const QString& name, RectMm box, double penWidthMm);

FontSpec arial(double pointSize, bool bold = false, bool italic = false);

// The width of a point-sized pen in millimetres.
constexpr double points(double pt) {
    return pt * 25.4 / 72.0;
}

} // namespace platform::report::items
