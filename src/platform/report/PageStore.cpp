#include "PageStore.h"

#include "platform/data/PositionedFileIo.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform::report {

namespace {

// Per item, one byte of kind and alignment, one of flags that say which optional fields
// follow; what is at its default is not written.
enum ItemFlag : quint8 {
    kWordWrap = 1 << 0,
    kAwaitsPageCount = 1 << 1,
    kFilled = 1 << 2,
    kKeepAspect = 1 << 3,
    kHasStyle = 1 << 4, // pen width and the three colours
    kHasText = 1 << 5,
    kLatin1Text = 1 << 6,
    kHasImage = 1 << 7,
};

class Writer {
public:
    explicit Writer(QByteArray& bytes)
        : m_bytes(bytes) {}
    template <typename T>
    void put(const T& value) {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void putRaw(const void* data, qsizetype size) {
        m_bytes.append(static_cast<const char*>(data), size);
    }

private:
    QByteArray& m_bytes;
};

bool isLatin1(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace

class PageStore::Reader {
public:
    Reader(const char* data, qsizetype size)
        : m_data(data)
        , m_end(data + size) {}
    template <typename T>
    T get() {
        T value;
        std::memcpy(&value, take(sizeof value), sizeof value);
        return value;
    }
    // The next `size` bytes, in place.
    const char* take(qsizetype size) {
        if (m_end - m_data < size) {
            throw std::logic_error("PageStore: packed page cut short");
        }
        const char* at = m_data;
        m_data += size;
        return at;
    }
    bool atEnd() const { return m_data >= m_end; }

private:
    const char* m_data;
    const char* m_end;
};

PageStore::PageStore(qsizetype memoryBound)
    : m_memoryBound(memoryBound) {}

PageStore::~PageStore() = default;

quint16 PageStore::fontIndex(const FontSpec& font) {
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == font) {
            return static_cast<quint16>(i);
        }
    }
    m_fonts.push_back(font);
    return static_cast<quint16>(m_fonts.size() - 1);
}

quint32 PageStore::imageIndex(const QImage& image) {
    // A logo on every page is one image shared by every copy: kept once.
    const auto found = m_imageByKey.constFind(image.cacheKey());
    if (found != m_imageByKey.constEnd()) {
        return *found;
    }
    m_images.push_back(image);
    const auto index = static_cast<quint32>(m_images.size() - 1);
    m_imageByKey.insert(image.cacheKey(), index);
    return index;
}

void PageStore::addPage(Page page) {
    Writer out(m_bytes);
    out.put(static_cast<qint32>(page.number));
    out.put(page.widthMm);
    out.put(page.heightMm);
    out.put(page.printable);
    out.put(static_cast<quint32>(page.bands.size()));
    for (const BandSpan& band : page.bands) {
        out.put(static_cast<quint8>(static_cast<int>(band.kind) | (band.continues ? 0x10 : 0) |
                                    (band.reprinted ? 0x20 : 0)));
        out.put(static_cast<qint32>(band.group));
        out.put(band.top);
        out.put(band.height);
        out.put(static_cast<quint32>(band.subReport.size()));
        out.putRaw(band.subReport.utf16(), band.subReport.size() * 2);
    }
    out.put(static_cast<quint32>(page.items.size()));
    const PageItem plain;
    for (const PageItem& item : page.items) {
        out.put(static_cast<quint8>(static_cast<int>(item.kind) |
                                    (static_cast<int>(item.hAlign) << 2) |
                                    (static_cast<int>(item.vAlign) << 4)));
        const bool hasStyle = item.penWidthMm != plain.penWidthMm ||
                              item.fillRgb != plain.fillRgb || item.penRgb != plain.penRgb ||
                              item.textRgb != plain.textRgb;
        const bool latin1 = isLatin1(item.text);
        quint8 flags = 0;
        flags |= item.wordWrap ? kWordWrap : 0;
        flags |= item.awaitsPageCount ? kAwaitsPageCount : 0;
        flags |= item.filled ? kFilled : 0;
        flags |= item.keepAspect ? kKeepAspect : 0;
        flags |= hasStyle ? kHasStyle : 0;
        flags |= !item.text.isEmpty() ? kHasText : 0;
        flags |= latin1 ? kLatin1Text : 0;
        flags |= !item.image.isNull() ? kHasImage : 0;
        out.put(flags);
        out.put(item.box);
        out.put(fontIndex(item.font));
        if (hasStyle) {
            out.put(item.penWidthMm);
            out.put(item.fillRgb);
            out.put(item.penRgb);
            out.put(item.textRgb);
        }
        if (!item.text.isEmpty()) {
            out.put(static_cast<quint32>(item.text.size()));
            if (latin1) {
                for (const QChar c : item.text) {
                    out.put(static_cast<char>(c.unicode()));
                }
            } else {
                out.putRaw(item.text.utf16(), item.text.size() * 2);
            }
            out.put(item.measuredWidthMm);
        }
        if (!item.image.isNull()) {
            out.put(imageIndex(item.image));
        }
    }
    ++m_pageCount;
    if (m_bytes.size() >= m_memoryBound) {
        spill();
    }
}

void PageStore::spill() {
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(
            QStringLiteral("korva-paginas-XXXXXX")));
        if (!m_file->open()) {
            failFile(QStringLiteral("Não foi possível criar o arquivo temporário das páginas"),
                     m_file->errorString());
        }
    }
    // Written through the descriptor, every byte accounted for (see PositionedFileIo).
    if (const QString reason = platform::data::writeAllAt(m_file->handle(), m_bytes.constData(),
                                                          m_bytes.size(), m_spilledEnd);
        !reason.isEmpty()) {
        failFile(QStringLiteral("Não foi possível guardar as páginas no arquivo temporário"),
                 reason);
    }
    const qint64 at = m_spilledEnd + m_bytes.size();
    m_spilledSizes.push_back(m_bytes.size());
    m_spilledEnd = at;
    m_bytes.resize(0); // keeps its capacity for the next pages
}

Page PageStore::unpack(Reader& in) const {
    Page page;
    page.number = in.get<qint32>();
    page.widthMm = in.get<double>();
    page.heightMm = in.get<double>();
    page.printable = in.get<RectMm>();
    page.bands.resize(in.get<quint32>());
    for (BandSpan& band : page.bands) {
        const auto kind = in.get<quint8>();
        band.kind = static_cast<BandSpan::Kind>(kind & 0x0F);
        band.continues = (kind & 0x10) != 0;
        band.reprinted = (kind & 0x20) != 0;
        band.group = in.get<qint32>();
        band.top = in.get<double>();
        band.height = in.get<double>();
        const auto size = static_cast<qsizetype>(in.get<quint32>());
        band.subReport.resize(size);
        std::memcpy(band.subReport.data(), in.take(size * 2), static_cast<std::size_t>(size) * 2);
    }
    page.items.resize(in.get<quint32>());
    for (PageItem& item : page.items) {
        const auto kinds = in.get<quint8>();
        item.kind = static_cast<PageItem::Kind>(kinds & 3);
        item.hAlign = static_cast<HAlign>((kinds >> 2) & 3);
        item.vAlign = static_cast<VAlign>((kinds >> 4) & 3);
        const auto flags = in.get<quint8>();
        item.wordWrap = (flags & kWordWrap) != 0;
        item.awaitsPageCount = (flags & kAwaitsPageCount) != 0;
        item.filled = (flags & kFilled) != 0;
        item.keepAspect = (flags & kKeepAspect) != 0;
        item.box = in.get<RectMm>();
        item.font = m_fonts.at(in.get<quint16>());
        if ((flags & kHasStyle) != 0) {
            item.penWidthMm = in.get<double>();
            item.fillRgb = in.get<unsigned int>();
            item.penRgb = in.get<unsigned int>();
            item.textRgb = in.get<unsigned int>();
        }
        if ((flags & kHasText) != 0) {
            const auto size = static_cast<qsizetype>(in.get<quint32>());
            if ((flags & kLatin1Text) != 0) {
                item.text = QString::fromLatin1(in.take(size), size);
            } else {
                item.text.resize(size);
                std::memcpy(item.text.data(), in.take(size * 2), static_cast<std::size_t>(size) * 2);
            }
            item.measuredWidthMm = in.get<double>();
        }
        if ((flags & kHasImage) != 0) {
            item.image = m_images.at(in.get<quint32>());
        }
    }
    return page;
}

void PageStore::takePages(const std::function<void(Page&&)>& receive) {
    auto unpackAll = [&](const QByteArray& bytes) {
        Reader in(bytes.constData(), bytes.size());
        while (!in.atEnd()) {
            receive(unpack(in));
        }
    };
    if (m_file) {
        qint64 at = 0;
        for (const qint64 size : m_spilledSizes) {
            QByteArray chunk(size, Qt::Uninitialized);
            if (const QString reason =
                    platform::data::readAllAt(m_file->handle(), chunk.data(), size, at);
                !reason.isEmpty()) {
                failFile(QStringLiteral("Não foi possível ler as páginas do arquivo temporário"),
                         reason);
            }
            at += size;
            unpackAll(chunk);
        }
        m_file.reset();
        m_spilledSizes.clear();
        m_spilledEnd = 0;
    }
    const QByteArray rest = std::exchange(m_bytes, {});
    unpackAll(rest);
    m_pageCount = 0;
}

void PageStore::failFile(const QString& what, const QString& reason) const {
    const QString name = m_file->fileName().isEmpty() ? m_file->fileTemplate() : m_file->fileName();
    throw std::runtime_error(QStringLiteral("%1 %2 (pasta temporária %3): %4.")
                                 .arg(what, QDir::toNativeSeparators(name),
                                      QDir::toNativeSeparators(QFileInfo(name).absolutePath()),
                                      reason)
                                 .toStdString());
}

} // namespace platform::report
