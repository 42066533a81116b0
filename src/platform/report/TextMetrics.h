#pragma once

#include "PageModel.h"

#include <QFont>

// One way to turn a FontSpec into a Qt font and to measure text, shared by layout and every
// renderer, so that what layout wraps is what the page shows. Arial is asked for; Debian's
// metric-compatible Liberation Sans answers. Needs a QGuiApplication (fonts live there).
namespace platform::report {

QFont qtFont(const FontSpec& spec);

// Qt's flags for a text item's alignment and wrapping.
int textFlags(HAlign h, VAlign v, bool wordWrap);

// Height in mm that the text needs in a box of the given width (one line when not wrapped).
double textHeightMm(const QString& text, const FontSpec& font, double widthMm, bool wordWrap);
double textWidthMm(const QString& text, const FontSpec& font);
double lineHeightMm(const FontSpec& font);

} // namespace platform::report
