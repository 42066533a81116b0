#pragma once

#include "PageModel.h"

#include <QString>
#include <memory>

class QFile;
class QIODevice;
class QPainter;
class QPdfWriter;

namespace platform::report {

// Writes pages to a PDF as they arrive and forgets each one once painted, so a long report
// costs no more memory than a short one. The page size comes from each page (the first one
// opens the document). finish() closes the document; the destructor does it if nobody did.
class PdfRenderer : public PageSink {
public:
    // Throws std::runtime_error when the file cannot be created. Every failure names the
    // reason the file or device gave.
    explicit PdfRenderer(const QString& fileName);
    // Writes into an already open device, which must outlive the renderer; `name` is what
    // failure messages call it.
    explicit PdfRenderer(QIODevice& device, const QString& name = {});
    ~PdfRenderer() override;

    PdfRenderer(const PdfRenderer&) = delete;
    PdfRenderer& operator=(const PdfRenderer&) = delete;

    // Document metadata; set before finish().
    void setTitle(const QString& title);
    void setCreator(const QString& creator);

    void addPage(Page page) override;
    // Ends the document. Throws std::runtime_error when it could not be written.
    void finish();

    int pageCount() const { return m_pageCount; }

private:
    class Output;
    void beginDocument(const Page& first);
    [[noreturn]] void fail(const QString& reason) const;

    QString m_fileName;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<Output> m_output;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pageCount = 0;
    bool m_finished = false;
};

} // namespace platform::report
