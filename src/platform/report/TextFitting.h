#pragma once

#include "PageModel.h"

// A one-line text never loses a character at its box's edge: one that does not fit shrinks,
// half a point at a time, down to a floor; one that still does not fit wraps at the floor size
// and grows downward, as a memo does.
namespace platform::report {

inline constexpr double kSmallestPointSize = 6.0;

struct FittedText {
    FontSpec font;
    bool wraps = false;
    double heightMm = 0; // the box's height, or the wrapped text's when taller
    double widthMm = -1; // on one line: its width in `font`; negative when it wraps
};

FittedText fitOneLine(const QString& text, const FontSpec& font, double widthMm, double heightMm);

// The text on one line, cut where it would pass the width and marked there with "…" (the whole
// text prints elsewhere: a page header repeated short on the pages after its first).
QString elidedToWidth(const QString& text, const FontSpec& font, double widthMm);

} // namespace platform::report
