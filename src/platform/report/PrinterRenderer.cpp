#include "PrinterRenderer.h"

#include "PagePainter.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

namespace platform::report {

PrinterRenderer::PrinterRenderer(QPrinter& printer)
    : printer_(printer) {}

PrinterRenderer::~PrinterRenderer() {
    finish();
}

bool PrinterRenderer::inRange(int sequence) const {
    // Qt's convention: 0/0 means no range; a missing end means "to the last page".
    const int from = printer_.fromPage();
    const int to = printer_.toPage();
    if (from <= 0 && to <= 0) {
        return true;
    }
    return sequence >= std::max(from, 1) && (to <= 0 || sequence <= to);
}

void PrinterRenderer::addPage(Page page) {
    if (finished_) {
        throw std::logic_error("PrinterRenderer::addPage after finish()");
    }
    ++received_;
    if (!inRange(received_)) {
        return;
    }
    if (!painter_) {
        // A printer that cannot take the size keeps the paper the user chose.
        printer_.setPageLayout(pageLayoutFor(page));
        printer_.setFullPage(true);
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            painter_.reset();
            throw std::runtime_error("Não foi possível iniciar a impressão.");
        }
    } else {
        const QPageLayout layout = pageLayoutFor(page);
        if (!layout.isEquivalentTo(printer_.pageLayout())) {
            printer_.setPageLayout(layout);
        }
        printer_.newPage();
    }
    paintPage(*painter_, page, printer_.resolution() / 25.4);
    ++printed_;
}

void PrinterRenderer::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

} // namespace platform::report
