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
    : fileName_(fileName)
    , file_(std::make_unique<QFile>(fileName)) {
    // Opened here, not at the first page, so a bad path fails before any report work.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error(failureMessage().toStdString());
    }
    device_ = file_.get();
    writer_ = std::make_unique<QPdfWriter>(device_);
    writer_->setResolution(kPdfDpi);
}

PdfRenderer::PdfRenderer(QIODevice& device)
    : device_(&device)
    , writer_(std::make_unique<QPdfWriter>(&device)) {
    writer_->setResolution(kPdfDpi);
}

PdfRenderer::~PdfRenderer() {
    if (finished_) {
        return;
    }
    try {
        finish();
    } catch (const std::exception&) {
        // Nobody to tell from a destructor; callers who care call finish() themselves.
    }
}

void PdfRenderer::setTitle(const QString& title) {
    writer_->setTitle(title);
}

void PdfRenderer::setCreator(const QString& creator) {
    writer_->setCreator(creator);
}

QString PdfRenderer::failureMessage() const {
    if (fileName_.isEmpty()) {
        return QStringLiteral("Não foi possível gravar o PDF.");
    }
    return QStringLiteral("Não foi possível gravar o PDF \"%1\".").arg(fileName_);
}

void PdfRenderer::beginDocument(const Page& first) {
    writer_->setPageLayout(pageLayoutFor(first));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        throw std::runtime_error(failureMessage().toStdString());
    }
}

void PdfRenderer::addPage(Page page) {
    if (finished_) {
        throw std::logic_error("PdfRenderer::addPage after finish()");
    }
    if (!painter_) {
        beginDocument(page);
    } else {
        const QPageLayout layout = pageLayoutFor(page);
        if (!layout.isEquivalentTo(writer_->pageLayout())) {
            writer_->setPageLayout(layout);
        }
        if (!writer_->newPage()) {
            throw std::runtime_error(failureMessage().toStdString());
        }
    }
    paintPage(*painter_, page, writer_->resolution() / 25.4);
    ++pageCount_;
}

void PdfRenderer::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (!painter_) {
        // A report with no pages still yields a PDF that opens: one blank sheet.
        beginDocument(Page{});
    }
    painter_->end();
    painter_.reset();
    if (file_) {
        const bool written = file_->flush() && file_->error() == QFileDevice::NoError;
        file_->close();
        if (!written) {
            throw std::runtime_error(failureMessage().toStdString());
        }
    }
}

} // namespace platform::report
