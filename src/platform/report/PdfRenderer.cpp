#include "PdfRenderer.h"

#include "PagePainter.h"
#include "PdfFailure.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace platform::report {

namespace {

// Enough for print-quality images and hairlines; text and vectors stay vectors anyway.
constexpr int kPdfDpi = 600;

} // namespace

// Hands the PDF's bytes on to the real device and keeps the reason of the first write that
// failed: QPdfWriter itself drops write errors.
class PdfRenderer::Output : public QIODevice {
public:
    explicit Output(QIODevice& target)
        : m_target(target) {
        open(QIODevice::WriteOnly);
    }
    QString failure;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!m_target.isWritable()) {
            keepFailure(QStringLiteral("o destino não está aberto para gravação"));
            return -1;
        }
        const qint64 written = m_target.write(data, size);
        if (written != size) {
            keepFailure(deviceFailureReason(m_target));
        }
        return written;
    }

private:
    void keepFailure(const QString& reason) {
        if (failure.isEmpty()) {
            failure = reason;
        }
    }
    QIODevice& m_target;
};

PdfRenderer::PdfRenderer(const QString& fileName)
    : m_fileName(fileName)
    , m_file(std::make_unique<QFile>(fileName)) {
    // Opened here, not at the first page, so a bad path fails before any report work.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(m_file->errorString());
    }
    m_output = std::make_unique<Output>(*m_file);
    m_writer = std::make_unique<QPdfWriter>(m_output.get());
    m_writer->setResolution(kPdfDpi);
}

PdfRenderer::PdfRenderer(QIODevice& device, const QString& name)
    : m_fileName(name)
    , m_output(std::make_unique<Output>(device))
    , m_writer(std::make_unique<QPdfWriter>(m_output.get())) {
    m_writer->setResolution(kPdfDpi);
}

PdfRenderer::~PdfRenderer() {
    if (m_finished) {
        return;
    }
    try {
        finish();
    } catch (const std::exception&) {
        // Nobody to tell from a destructor; callers who care call finish() themselves.
    }
}

void PdfRenderer::setTitle(const QString& title) {
    m_writer->setTitle(title);
}

void PdfRenderer::setCreator(const QString& creator) {
    m_writer->setCreator(creator);
}

void PdfRenderer::fail(const QString& reason) const {
    failPdf(m_fileName, reason);
}

void PdfRenderer::beginDocument(const Page& first) {
    m_writer->setPageLayout(pageLayoutFor(first));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        m_painter.reset();
        fail(m_output->failure.isEmpty() ? QStringLiteral("o documento não pôde ser iniciado")
                                         : m_output->failure);
    }
}

void PdfRenderer::addPage(Page page) {
    if (m_finished) {
        throw std::logic_error("PdfRenderer::addPage after finish()");
    }
    if (!m_painter) {
        beginDocument(page);
    } else {
        const QPageLayout layout = pageLayoutFor(page);
        if (!layout.isEquivalentTo(m_writer->pageLayout())) {
            m_writer->setPageLayout(layout);
        }
        if (!m_writer->newPage()) {
            fail(m_output->failure.isEmpty() ? QStringLiteral("a nova página não pôde ser aberta")
                                             : m_output->failure);
        }
    }
    paintPage(*m_painter, page, m_writer->resolution() / 25.4);
    ++m_pageCount;
}

void PdfRenderer::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (!m_painter) {
        // A report with no pages still yields a PDF that opens: one blank sheet.
        beginDocument(Page{});
    }
    m_painter->end();
    m_painter.reset();
    QString failure = m_output->failure;
    if (m_file) {
        const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
        if (!written && failure.isEmpty()) {
            failure = m_file->errorString();
        }
        m_file->close();
    }
    if (!failure.isEmpty()) {
        fail(failure);
    }
}

} // namespace platform::report
