#include "PrinterRenderer.h"

#include "PagePainter.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

namespace platform::report {

PrinterRenderer::PrinterRenderer(QPrinter& printer)
    : m_printer(printer) {}

PrinterRenderer::~PrinterRenderer() {
    finish();
}

bool PrinterRenderer::inRange(const QPrinter& printer, int sequence) {
    // Qt's convention: 0/0 means no range; a missing end means "to the last page".
    const int from = printer.fromPage();
    const int to = printer.toPage();
    if (from <= 0 && to <= 0) {
        return true;
    }
    return sequence >= std::max(from, 1) && (to <= 0 || sequence <= to);
}

void PrinterRenderer::addPage(Page page) {
    if (m_finished) {
        throw std::logic_error("PrinterRenderer::addPage after finish()");
    }
    ++m_received;
    if (!inRange(m_printer, m_received)) {
        return;
    }
    if (!m_painter) {
        // A printer that cannot take the size keeps the paper the user chose.
        m_printer.setPageLayout(pageLayoutFor(page));
        m_printer.setFullPage(true);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_printer)) {
            m_painter.reset();
            throw std::runtime_error("Não foi possível iniciar a impressão.");
        }
    } else {
        const QPageLayout layout = pageLayoutFor(page);
        if (!layout.isEquivalentTo(m_printer.pageLayout())) {
            m_printer.setPageLayout(layout);
        }
        m_printer.newPage();
    }
    paintPage(*m_painter, page, m_printer.resolution() / 25.4);
    ++m_printed;
}

void PrinterRenderer::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

} // namespace platform::report
