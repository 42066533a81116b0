#include "HaruContentFile.h"

#include "platform/data/PositionedFileIo.h"

#include <QDir>
#include <hpdf_streams.h>
#include <stdexcept>

namespace platform::report {

HPDF_Stream HaruContentFile::append(HPDF_MMgr mmgr, const QByteArray& bytes) {
    auto fail = [this](const QString& reason) {
        throw std::runtime_error(
            QStringLiteral("não foi possível guardar as páginas no arquivo temporário %1: %2")
                .arg(m_file->fileName().isEmpty() ? m_file->fileTemplate() : m_file->fileName(),
                     reason)
                .toStdString());
    };
    if (m_file == nullptr) {
        QString folder = QDir::tempPath();
        if (folder.isEmpty()) {
            folder = qEnvironmentVariable("TMPDIR"); // Qt names none when it does not exist
        }
        m_file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/korva-pdf-XXXXXX"));
        if (!m_file->open()) {
            fail(m_file->errorString());
        }
    }
    if (const QString reason =
            platform::data::writeAllAt(m_file->handle(), bytes.constData(), bytes.size(), m_end);
        !reason.isEmpty()) {
        fail(reason);
    }
    m_slices.push_back({this, m_end, bytes.size(), 0});
    m_end += bytes.size();
    HPDF_Stream stream =
        HPDF_CallbackReader_New(mmgr, &HaruContentFile::read, &HaruContentFile::seek,
                                &HaruContentFile::tell, &HaruContentFile::size, &m_slices.back());
    if (stream == nullptr) {
        throw std::runtime_error("não há memória para o documento");
    }
    return stream;
}

HPDF_STATUS HaruContentFile::read(HPDF_Stream stream, HPDF_BYTE* data, HPDF_UINT* size) {
    auto* slice = static_cast<Slice*>(stream->attr);
    const qint64 left = slice->size - slice->position;
    const qint64 wanted = std::min<qint64>(*size, left);
    if (const QString reason =
            platform::data::readAllAt(slice->file->m_file->handle(), reinterpret_cast<char*>(data),
                                      wanted, slice->offset + slice->position);
        !reason.isEmpty()) {
        slice->file->m_readFailure =
            QStringLiteral("não foi possível ler as páginas do arquivo temporário %1: %2")
                .arg(slice->file->m_file->fileName(), reason);
        *size = 0;
        return HPDF_FILE_IO_ERROR;
    }
    slice->position += wanted;
    *size = static_cast<HPDF_UINT>(wanted);
    return slice->position == slice->size ? HPDF_STREAM_EOF : HPDF_OK;
}

HPDF_STATUS HaruContentFile::seek(HPDF_Stream stream, HPDF_INT position, HPDF_WhenceMode mode) {
    auto* slice = static_cast<Slice*>(stream->attr);
    qint64 to = position;
    if (mode == HPDF_SEEK_CUR) {
        to += slice->position;
    } else if (mode == HPDF_SEEK_END) {
        to += slice->size;
    }
    if (to < 0 || to > slice->size) {
        return HPDF_FILE_IO_ERROR;
    }
    slice->position = to;
    return HPDF_OK;
}

HPDF_INT32 HaruContentFile::tell(HPDF_Stream stream) {
    return static_cast<HPDF_INT32>(static_cast<Slice*>(stream->attr)->position);
}

HPDF_UINT32 HaruContentFile::size(HPDF_Stream stream) {
    return static_cast<HPDF_UINT32>(static_cast<Slice*>(stream->attr)->size);
}

} // namespace platform::report
