#include "PdfRenderer.h"

#include "PagePainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace platform::report {

namespace {

// Enough for print-quality images and hairlines; text and vectors stay vectors anyway.
constexpr int kPdfDpi = 600;

} // namespace

PdfRenderer::PdfRenderer(const QString& fileName)
    : m_fileName(fileName)
    , m_file(std::make_unique<QFile>(fileName)) {
    // Opened here, not at the first page, so a bad path fails before any report work.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error(failureMessage().toStdString());
    }
    m_device = m_file.get();
    m_writer = std::make_unique<QPdfWriter>(m_device);
    m_writer->setResolution(kPdfDpi);
}

PdfRenderer::PdfRenderer(QIODevice& device)
    : m_device(&device)
    , m_writer(std::make_unique<QPdfWriter>(&device)) {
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

QString PdfRenderer::failureMessage() const {
    if (m_fileName.isEmpty()) {
        return QStringLiteral("Não foi possível gravar o PDF.");
    }
    return QStringLiteral("Não foi possível gravar o PDF \"%1\".").arg(m_fileName);
}

void PdfRenderer::beginDocument(const Page& first) {
    m_writer->setPageLayout(pageLayoutFor(first));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        m_painter.reset();
        throw std::runtime_error(failureMessage().toStdString());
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
            throw std::runtime_error(failureMessage().toStdString());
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
    if (m_file) {
        const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
        m_file->close();
        if (!written) {
            throw std::runtime_error(failureMessage().toStdString());
        }
    }
}

} // namespace platform::report
