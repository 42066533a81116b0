#pragma once

#include "PageModel.h"

#include <memory>

class QPainter;
class QPrinter;

namespace platform::report {

// Sends pages to a printer the caller has set up (usually through a print dialog) as they
// arrive, keeping none. A from/to range on the printer limits which pages are printed;
// pages count from 1 in the order they arrive. The paper size and orientation follow the
// first page, placed from the sheet's corner (full page), as the page model is laid out.
class PrinterRenderer : public PageSink {
public:
    // The printer must outlive the renderer.
    explicit PrinterRenderer(QPrinter& printer);
    ~PrinterRenderer() override;

    PrinterRenderer(const PrinterRenderer&) = delete;
    PrinterRenderer& operator=(const PrinterRenderer&) = delete;

    // Throws std::runtime_error when the printer cannot start the job.
    void addPage(Page page) override;
    // Ends the job; the destructor does it if nobody did.
    void finish();

    int printedPages() const { return m_printed; }

    // Whether the printer's from/to range takes the page of that sequence (counted from 1).
    static bool inRange(const QPrinter& printer, int sequence);

private:
    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_received = 0;
    int m_printed = 0;
    bool m_finished = false;
};

} // namespace platform::report
