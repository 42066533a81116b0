#pragma once

#include "PageModel.h"

#include <QFont>
#include <memory>
#include <vector>

// One way to turn a FontSpec into a Qt font and to measure text, shared by layout and every
// renderer, so that what layout wraps is what the page shows. Arial is asked for; Debian's
// metric-compatible Liberation Sans answers. Needs a QGuiApplication (fonts live there).
namespace platform::report {

// The resolution text is measured at; painters lay text out in these units too, so that every
// device breaks and places it alike.
inline constexpr double kLayoutDotsPerInch = 600.0;
inline constexpr double kLayoutDotsPerMm = kLayoutDotsPerInch / 25.4;
// How far past its box a measured text may reach and still count as fitting it: half a dot,
// the rounding of the measure.
inline constexpr double kFitSlackMm = 0.5 / kLayoutDotsPerMm;

QFont qtFont(const FontSpec& wanted);

// Measuring remembers what it measured, in memory every thread shares but one at a time. A
// thread that measures while another does (a renderer on a thread of its own) holds one of
// these while it works: its measures are then its own, and go with it.
struct MeasuredFonts;
class TextMeasuresOfThisThread {
public:
    TextMeasuresOfThisThread();
    ~TextMeasuresOfThisThread();
    TextMeasuresOfThisThread(const TextMeasuresOfThisThread&) = delete;
    TextMeasuresOfThisThread& operator=(const TextMeasuresOfThisThread&) = delete;

private:
    std::unique_ptr<MeasuredFonts> m_fonts;
    MeasuredFonts* m_before;
};

// The file of the font Qt measures and paints a FontSpec with, and the face's index in it, so a
// renderer that embeds fonts itself uses the very same outlines and widths. Empty when the
// system has no file for it.
struct FontFile {
    QString path;
    int faceIndex = 0;
};
FontFile fontFileFor(const FontSpec& wanted);

// Qt's flags for a text item's alignment and wrapping.
int textFlags(HAlign h, VAlign v, bool wordWrap);

// Height in mm that the text needs in a box of the given width (one line when not wrapped).
double textHeightMm(const QString& text, const FontSpec& font, double widthMm, bool wordWrap);
double textWidthMm(const QString& text, const FontSpec& font);
// Wrapped text cut after the last whole line that fits in `heightMm` (at least one line when
// one fits): the head to print here and the rest, without the blank or line end it was cut at.
struct WrappedSplit {
    QString head;
    QString rest;
};
WrappedSplit splitWrappedText(const QString& text, const FontSpec& font, double widthMm,
                              double heightMm);
// The lines wrapped text breaks into in a box of the given width, as Qt's painters break it:
// each line's text, its left edge from the box's (alignment applied) and its baseline from the
// box's top. For renderers that place text themselves.
struct WrappedLine {
    QString text;
    double xMm = 0;
    double baselineMm = 0;
};
std::vector<WrappedLine> wrappedLines(const QString& text, const FontSpec& font, double widthMm,
                                      HAlign align);
double lineHeightMm(const FontSpec& font);
// The size Qt draws a font at on the measuring device, in points: Qt takes whole pixels, so
// 8 pt at 600 dpi is 67 pixels, 8.04 pt. A renderer that draws glyphs itself uses this size
// to match the widths measured here.
double drawnPointSize(const FontSpec& font);
double ascentMm(const FontSpec& font);

} // namespace platform::report
