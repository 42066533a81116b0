#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <deque>
#include <hpdf.h>
#include <memory>

namespace platform::report {

// Finished pages' compressed operators, kept in a temporary file rather than in libharu's
// memory until it writes the document: a year-long report's pages cost a few bytes each in
// memory, not their content. Each page gets a libharu stream that reads its bytes back.
class HaruContentFile {
public:
    HaruContentFile() = default;
    HaruContentFile(const HaruContentFile&) = delete;
    HaruContentFile& operator=(const HaruContentFile&) = delete;

    // Writes the bytes and gives the stream that reads them, made with libharu's memory manager
    // (freed with its document, which must go before this file). Throws std::runtime_error
    // saying why, with the temporary file's name, when they cannot be written: the caller
    // names the PDF it was making.
    HPDF_Stream append(HPDF_MMgr mmgr, const QByteArray& bytes);

    // Why reading a page back failed, when it did; libharu only knows that it did.
    const QString& readFailure() const { return m_readFailure; }

private:
    struct Slice {
        HaruContentFile* file = nullptr;
        qint64 offset = 0;
        qint64 size = 0;
        qint64 position = 0;
    };
    static HPDF_STATUS read(HPDF_Stream stream, HPDF_BYTE* data, HPDF_UINT* size);
    static HPDF_STATUS seek(HPDF_Stream stream, HPDF_INT position, HPDF_WhenceMode mode);
    static HPDF_INT32 tell(HPDF_Stream stream);
    static HPDF_UINT32 size(HPDF_Stream stream);

    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_end = 0;
    std::deque<Slice> m_slices; // addresses stay put: each stream keeps its slice's
    QString m_readFailure;
};

} // namespace platform::report
