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
// A picture scaled into its box (keeping its proportions unless told); the image is usually
// set at print time.
ReportItem image(const QString& name, RectMm box, bool keepAspect = true);
// A system variable (print date and time, page number...) shown with a display format, or for
// PageNofM with its "%1"/"%2" text.
ReportItem systemVariable(const QString& name, SystemVariable variable, RectMm box, FontSpec font,
                          HAlign align = HAlign::Left, const QString& format = {});
// Word-wrapped text that grows downward with its band: a fixed text, or a pipeline field.
ReportItem memo(const QString& name, const QString& text, RectMm box, FontSpec font,
                bool keepEmptyLines = true);
ReportItem dataMemo(const QString& name, const QString& field, RectMm box, FontSpec font,
                    HAlign align = HAlign::Left, bool keepEmptyLines = true);
// A container whose children stand relative to it; it grows with them and, hidden, takes no
// room.
ReportItem region(const QString& name, RectMm box, std::vector<ReportItem> children);

FontSpec arial(double pointSize, bool bold = false, bool italic = false);

// The width of a point-sized pen in millimetres.
constexpr double points(double pt) {
    return pt * 25.4 / 72.0;
}

} // namespace platform::report::items
