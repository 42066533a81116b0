#pragma once

#include "PageModel.h"

#include <QByteArray>
#include <QHash>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <vector>

// Finished pages held until the report's page count is known: packed into bytes, and past a
// bound moved to a temporary file, so a year-long report costs a bounded amount of memory.
// Images and fonts are kept once each, however many pages show them.
namespace platform::report {

class PageStore : public PageSink {
public:
    // memoryBound: bytes of packed pages kept in memory before they go to the file.
    explicit PageStore(qsizetype memoryBound = 4 * 1024 * 1024);
    ~PageStore() override;

    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    void addPage(Page page) override;
    int pageCount() const { return m_pageCount; }
    bool spilled() const { return m_file != nullptr; }

    // Hands every page back, in order, and empties the store. Throws std::runtime_error when
    // the temporary file fails.
    void takePages(const std::function<void(Page&&)>& receive);

private:
    class Reader;
    void spill();
    Page unpack(Reader& in) const;
    // What failed, the file and its folder, and the system's reason.
    [[noreturn]] void failFile(const QString& what, const QString& reason) const;
    quint16 fontIndex(const FontSpec& font);
    quint32 imageIndex(const QImage& image);

    qsizetype m_memoryBound;
    QByteArray m_bytes;
    std::unique_ptr<QTemporaryFile> m_file;
    std::vector<qint64> m_spilledSizes; // each write to the file: whole pages
    qint64 m_spilledEnd = 0;            // where the next write goes
    std::vector<FontSpec> m_fonts;
    std::vector<QImage> m_images;
    QHash<qint64, quint32> m_imageByKey;
    int m_pageCount = 0;
};

} // namespace platform::report
