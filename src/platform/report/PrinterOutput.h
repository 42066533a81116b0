#pragma once

#include "PageModel.h"

#include <QString>
#include <memory>

class QPrinter;

namespace platform::output {
class OutputFile;
}

namespace platform::report {

class HaruPdfRenderer;
class PageSinkThread;
class PrinterRenderer;

// Where a print dialog sends a report: to the printer it chose, or, when the user chose to print
// to a file, into that file as any other output of ours is written: the PDF the command line
// writes, built beside its place, every write checked, and renamed over it only when complete
// (platform::output::OutputFile). A link, a FIFO, a device or a folder at the place is refused;
// a failure leaves the place as it was and nothing beside it. The printer's from/to range
// chooses the pages on both routes.
class PrinterOutput : public PageSink {
public:
    // The printer must outlive the output. Throws, naming the file, when its place cannot take it.
    explicit PrinterOutput(QPrinter& printer);
    ~PrinterOutput() override;

    PrinterOutput(const PrinterOutput&) = delete;
    PrinterOutput& operator=(const PrinterOutput&) = delete;

    void addPage(Page page) override;
    // A file is written on another thread as the pages come, its page count filled in at the end.
    bool fillsInPageCount() const override { return m_pdf != nullptr; }
    void pageCountKnown(int count) override;
    // Ends the job and, for a file, puts it in place. Throws when no page was in the range or the
    // file could not be written (naming it and the system's reason).
    void finish();

    // The file printed to; empty when the pages go to a printer.
    const QString& fileName() const { return m_fileName; }
    int printedPages() const { return m_printed; }

private:
    QPrinter& m_printer;
    QString m_fileName;
    std::unique_ptr<output::OutputFile> m_file;
    std::unique_ptr<HaruPdfRenderer> m_pdf;
    std::unique_ptr<PageSinkThread> m_pdfThread; // goes before the renderer it feeds
    std::unique_ptr<PrinterRenderer> m_device;
    int m_received = 0;
    int m_printed = 0;
};

} // namespace platform::report
