#include "PagePainter.h"

#include "TextMetrics.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace platform::report {

namespace {

QColor rgb(unsigned int value) {
    return QColor::fromRgb(static_cast<QRgb>(value) | 0xFF000000u);
}

QRectF toLayout(const RectMm& box) {
    return QRectF(box.x * kLayoutDotsPerMm, box.y * kLayoutDotsPerMm, box.width * kLayoutDotsPerMm,
                  box.height * kLayoutDotsPerMm);
}

QPen strokePen(double widthMm, unsigned int color) {
    // Width 0 is Qt's cosmetic one-device-pixel hairline. Square caps and mitred joins close
    // the corners where table rules meet.
    QPen pen(rgb(color), widthMm > 0 ? widthMm * kLayoutDotsPerMm : 0.0);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The font last set on the painter: a page sets the same few fonts again and again.
struct FontState {
    bool set = false;
    FontSpec font;
};

void paintText(QPainter& painter, const PageItem& item, double deviceDpi, FontState& state) {
    if (item.text.isEmpty()) {
        return;
    }
    if (!state.set || !(state.font == item.font)) {
        // Qt turns points into pixels with the device's dpi; rescale so the font gets the
        // pixel size it has on the measuring device, in the layout units the painter uses.
        QFont font = qtFont(item.font);
        font.setPointSizeF(item.font.pointSize * kLayoutDotsPerInch / deviceDpi);
        painter.setFont(font);
        state = {true, item.font};
    }
    painter.setPen(rgb(item.textRgb));
    painter.setBrush(Qt::NoBrush);

    const QRectF box = toLayout(item.box);
    const int flags = textFlags(item.hAlign, item.vAlign, item.wordWrap);
    if (item.wordWrap || item.text.contains(QLatin1Char('\n'))) {
        if (item.wordWrap) {
            // Layout sized the box to the wrapped text; clipping would only shave descenders.
            painter.drawText(box, flags | Qt::TextDontClip, item.text);
            return;
        }
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawText(box, flags | Qt::TextSingleLine, item.text);
        painter.restore();
        return;
    }
    // One line: placed from the measured width, and clipped only when it does not fit, which
    // keeps clip paths out of the PDF for nearly every text.
    const double width = textWidthMm(item.text, item.font) * kLayoutDotsPerMm;
    const double lineHeight = lineHeightMm(item.font) * kLayoutDotsPerMm;
    const double ascent = ascentMm(item.font) * kLayoutDotsPerMm;
    double x = box.left();
    if (item.hAlign == HAlign::Right) {
        x = box.right() - width;
    } else if (item.hAlign == HAlign::Center) {
        x = box.left() + (box.width() - width) / 2;
    }
    double top = box.top();
    if (item.vAlign == VAlign::Bottom) {
        top = box.bottom() - lineHeight;
    } else if (item.vAlign == VAlign::Center) {
        top = box.top() + (box.height() - lineHeight) / 2;
    }
    const bool fits = width <= box.width() + 0.5 && lineHeight <= box.height() + 0.5;
    if (!fits) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    painter.drawText(QPointF(x, top + ascent), item.text);
    if (!fits) {
        painter.restore();
    }
}

void paintLine(QPainter& painter, const PageItem& item) {
    const QRectF box = toLayout(item.box);
    painter.setPen(strokePen(item.penWidthMm, item.penRgb));
    painter.drawLine(QLineF(box.topLeft(), box.topLeft() + QPointF(box.width(), box.height())));
}

void paintRectangle(QPainter& painter, const PageItem& item) {
    const QRectF box = toLayout(item.box);
    if (item.filled) {
        painter.fillRect(box, rgb(item.fillRgb));
    }
    if (item.penWidthMm > 0) {
        painter.setPen(strokePen(item.penWidthMm, item.penRgb));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

void paintImage(QPainter& painter, const PageItem& item) {
    if (item.image.isNull()) {
        return;
    }
    QRectF target = toLayout(item.box);
    if (item.keepAspect) {
        const QSizeF fitted = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    painter.drawImage(target, item.image);
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm) {
    QPaintDevice* device = painter.device();
    const double deviceDpi =
        device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : kLayoutDotsPerInch;

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(dotsPerMm / kLayoutDotsPerMm, dotsPerMm / kLayoutDotsPerMm);
    FontState font;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            paintText(painter, item, deviceDpi, font);
            break;
        case PageItem::Kind::Line:
            paintLine(painter, item);
            break;
        case PageItem::Kind::Rectangle:
            paintRectangle(painter, item);
            break;
        case PageItem::Kind::Image:
            paintImage(painter, item);
            break;
        }
    }
    painter.restore();
}

QPageLayout pageLayoutFor(const Page& page) {
    // A landscape sheet is a portrait size turned, so printers and PDF viewers see the
    // standard paper name and rotate instead of meeting an unknown size.
    const bool landscape = page.widthMm > page.heightMm;
    const QSizeF portrait =
        landscape ? QSizeF(page.heightMm, page.widthMm) : QSizeF(page.widthMm, page.heightMm);
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Otherwise a printer raises the zero margins to its own minimum and moves the origin.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace platform::report
