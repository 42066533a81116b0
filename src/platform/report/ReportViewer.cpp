#include "ReportViewer.h"

#include "ImageRenderer.h"
#include "PrinterOutput.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

namespace platform::report {

namespace {

constexpr int kMargin = 30;                  // grey around the page, in pixels
constexpr double kPixelsPerMm = 96.0 / 25.4; // at zoom 1

} // namespace

ReportViewer::ReportViewer(QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new QLabel) {
    setBackgroundRole(QPalette::Dark);
    m_canvas->setAlignment(Qt::AlignCenter);
    m_canvas->setBackgroundRole(QPalette::Dark);
    m_canvas->setAutoFillBackground(true);
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void ReportViewer::generate() {
    PageCollector collector;
    setStatus(QStringLiteral("Gerando o relatório..."));
    if (m_generator) {
        m_generator(collector);
    }
    m_pages = std::move(collector.pages);
    m_current = 0;
    refresh();
    emit pageChanged(absolutePageNo());
}

void ReportViewer::gotoPage(int number) {
    if (m_pages.empty()) {
        return;
    }
    const int target = std::clamp(number, 1, pageCount()) - 1;
    if (target != m_current) {
        m_current = target;
        refresh();
    }
    emit pageChanged(absolutePageNo());
}

void ReportViewer::setZoomSetting(ZoomSetting setting) {
    m_zoomSetting = setting;
    refresh();
}

int ReportViewer::zoomPercentage() const {
    return static_cast<int>(std::lround(zoomFactor() * 100));
}

void ReportViewer::setZoomPercentage(int percentage) {
    m_zoomSetting = ZoomSetting::Percentage;
    m_percentage = std::max(1, percentage);
    refresh();
}

double ReportViewer::zoomFactor() const {
    const double pageWidth =
        m_pages.empty() ? 210 : m_pages[static_cast<std::size_t>(m_current)].widthMm;
    const double pageHeight =
        m_pages.empty() ? 297 : m_pages[static_cast<std::size_t>(m_current)].heightMm;
    const QSize room = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        return std::max(0.05, room.width() / (pageWidth * kPixelsPerMm));
    case ZoomSetting::WholePage:
        return std::max(0.05, std::min(room.width() / (pageWidth * kPixelsPerMm),
                                       room.height() / (pageHeight * kPixelsPerMm)));
    case ZoomSetting::Percentage:
        return m_percentage / 100.0;
    }
    return 1;
}

void ReportViewer::refresh() {
    if (m_pages.empty()) {
        m_canvas->clear();
        m_canvas->resize(viewport()->size());
        return;
    }
    const QImage image =
        renderPageImage(m_pages[static_cast<std::size_t>(m_current)], zoomFactor());
    m_canvas->setPixmap(QPixmap::fromImage(image));
    m_canvas->resize(image.size() + QSize(2 * kMargin, 2 * kMargin));
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (m_zoomSetting != ZoomSetting::Percentage) {
        refresh();
    }
}

void ReportViewer::setStatus(const QString& status) {
    if (status != m_status) {
        m_status = status;
        emit statusChanged(status);
    }
}

void ReportViewer::print(QPrinter& printer) {
    PrinterOutput output(printer);
    for (const Page& page : m_pages) {
        output.addPage(page);
    }
    output.finish();
}

} // namespace platform::report
