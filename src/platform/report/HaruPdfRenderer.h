#pragma once

#include "PageModel.h"

#include <QString>
#include <memory>

class QFile;
class QIODevice;

namespace platform::report {

// Writes the page model straight into PDF operators with libharu, without Qt's paint engine:
// what a long report's PDF costs is mostly text, and this writes a text item in a few bytes.
// Fonts are the files layout measures with (see fontFileFor), embedded as subsets; text is
// placed from TextMetrics' widths and wrapped as Qt wraps it, so the PDF shows what the preview
// shows. libharu keeps the document until finish() writes it in one go.
class HaruPdfRenderer : public PageSink {
public:
    // Throws std::runtime_error when the file cannot be created. Every failure names the
    // reason the file or device gave.
    explicit HaruPdfRenderer(const QString& fileName);
    // Writes into an already open device, which must outlive the renderer; `name` is what
    // failure messages call it.
    explicit HaruPdfRenderer(QIODevice& device, const QString& name = {});
    ~HaruPdfRenderer() override;

    HaruPdfRenderer(const HaruPdfRenderer&) = delete;
    HaruPdfRenderer& operator=(const HaruPdfRenderer&) = delete;

    // Document metadata; set before finish().
    void setTitle(const QString& title);
    void setCreator(const QString& creator);

    void addPage(Page page) override;
    // Page-count texts are painted at the end, in streams of their own kept for them in each
    // page's content, so the pages need not wait for the count.
    bool fillsInPageCount() const override { return true; }
    void pageCountKnown(int count) override { m_knownPageCount = count; }
    // Writes the document. Throws std::runtime_error when it could not be written.
    void finish();

    int pageCount() const { return m_pageCount; }

private:
    class Document;
    void write();

    QString m_fileName;
    std::unique_ptr<QFile> m_file;
    QIODevice* m_device;
    std::unique_ptr<Document> m_document;
    int m_pageCount = 0;
    int m_knownPageCount = -1;
    bool m_finished = false;
};

} // namespace platform::report
