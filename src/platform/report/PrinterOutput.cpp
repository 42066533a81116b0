#include "PrinterOutput.h"

#include "HaruPdfRenderer.h"
#include "PageSinkThread.h"
#include "PrinterRenderer.h"
#include "platform/output/OutputFile.h"

#include <QPrinter>
#include <stdexcept>

namespace platform::report {

namespace {

QString nothingPrinted(const QPrinter& printer, int pages) {
    if (pages == 0) {
        return QStringLiteral("O relatório não tem páginas; nada foi impresso.");
    }
    const QString range =
        printer.toPage() > 0
            ? QStringLiteral("páginas %1 a %2").arg(printer.fromPage()).arg(printer.toPage())
            : QStringLiteral("a partir da página %1").arg(printer.fromPage());
    return QStringLiteral("O relatório tem %1 página(s), nenhuma no intervalo escolhido (%2); "
                          "nada foi impresso.")
        .arg(pages)
        .arg(range);
}

} // namespace

PrinterOutput::PrinterOutput(QPrinter& printer)
    : m_printer(printer)
    , m_fileName(printer.outputFileName()) {
    // Qt's own file printing would write through a link, into a FIFO, or truncate the old file
    // in place and call a short write a success.
    if (m_fileName.isEmpty()) {
        m_device = std::make_unique<PrinterRenderer>(printer);
        return;
    }
    m_file = std::make_unique<output::OutputFile>(m_fileName);
    m_pdf = std::make_unique<HaruPdfRenderer>(m_file->device(), m_fileName);
    m_pdf->setTitle(printer.docName());
    m_pdfThread = std::make_unique<PageSinkThread>(*m_pdf);
}

// An unfinished file job leaves nothing: the temporary goes with the OutputFile.
PrinterOutput::~PrinterOutput() = default;

void PrinterOutput::addPage(Page page) {
    ++m_received;
    if (m_device) {
        m_device->addPage(std::move(page));
        m_printed = m_device->printedPages();
        return;
    }
    if (PrinterRenderer::inRange(m_printer, m_received)) {
        m_pdfThread->addPage(std::move(page));
        ++m_printed;
    }
}

void PrinterOutput::pageCountKnown(int count) {
    if (m_pdfThread) {
        m_pdfThread->pageCountKnown(count);
    }
}

void PrinterOutput::finish() {
    if (m_device) {
        m_device->finish();
    }
    if (m_printed == 0) {
        // A job that printed nothing is no success to report.
        throw std::runtime_error(nothingPrinted(m_printer, m_received).toStdString());
    }
    if (m_pdf) {
        m_pdfThread->finish();
        m_pdf->finish();
        output::placeAll({m_file.get()});
    }
}

} // namespace platform::report
