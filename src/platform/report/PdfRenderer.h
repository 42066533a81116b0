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
    // Throws std::runtime_error when the file cannot be created.
    explicit PdfRenderer(const QString& fileName);
    // Writes into an already open device, which must outlive the renderer.
    explicit PdfRenderer(QIODevice& device);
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
    void beginDocument(const Page& first);
    QString failureMessage() const;

    QString m_fileName;
    std::unique_ptr<QFile> m_file;
    QIODevice* m_device = nullptr;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pageCount = 0;
    bool m_finished = false;
};

} // namespace platform::report
