#include "RowSpool.h"

#include "DatabaseError.h"
#include "PositionedFileIo.h"

#include <QDir>
#include <cstring>

namespace platform::data {

namespace {

// A text equal to the one above it in its column, inside the same block.
constexpr quint8 kSameTextAsAbove = 0xFF;

template <typename T> void put(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putBytes(QByteArray& out, const char* data, qsizetype size) {
    put(out, static_cast<qint32>(size));
    out.append(data, size);
}

void encode(QByteArray& out, const Value& v, std::vector<QString>& textAbove, int column) {
    const ValueKind kind = v.kind();
    if (kind == ValueKind::Text) {
        const QString text = v.toString();
        QString& above = textAbove[static_cast<std::size_t>(column)];
        if (!above.isNull() && text == above) {
            put(out, kSameTextAsAbove);
            return;
        }
        above = text;
        put(out, static_cast<quint8>(kind));
        putBytes(out, reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return;
    }
    put(out, static_cast<quint8>(kind));
    switch (kind) {
    case ValueKind::Null:
    case ValueKind::Empty:
    case ValueKind::Text:
        break;
    case ValueKind::Boolean:
        put(out, static_cast<quint8>(v.toBool() ? 1 : 0));
        break;
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
        put(out, static_cast<qint64>(v.toInt64()));
        break;
    case ValueKind::Currency:
        put(out, static_cast<qint64>(v.currencyTenThousandths()));
        break;
    case ValueKind::Float32:
    case ValueKind::Float64:
        put(out, v.toDouble());
        break;
    case ValueKind::Decimal: {
        const QByteArray digits = v.toString().toLatin1();
        putBytes(out, digits.constData(), digits.size());
        break;
    }
    case ValueKind::DateTime:
        put(out, static_cast<qint64>(v.dateValue().toJulianDay()));
        put(out, static_cast<qint32>(v.timeValue().msecsSinceStartOfDay()));
        break;
    case ValueKind::Blob: {
        const QByteArray bytes = v.toBlob();
        putBytes(out, bytes.constData(), bytes.size());
        break;
    }
    }
}

class Decoder {
public:
    Decoder(const QByteArray& bytes, const QString& fileName)
        : m_at(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
        , m_fileName(fileName) {}

    template <typename T> T take() {
        T value;
        need(sizeof value);
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    const char* takeBytes(qsizetype& size) {
        size = take<qint32>();
        if (size < 0) {
            damaged();
        }
        need(static_cast<std::size_t>(size));
        const char* start = m_at;
        m_at += size;
        return start;
    }
    bool atEnd() const { return m_at == m_end; }
    [[noreturn]] void damaged() const {
        throw DatabaseError(
            QStringLiteral("O arquivo temporário das linhas do resultado (%1) está danificado.")
                .arg(m_fileName));
    }

private:
    void need(std::size_t size) const {
        if (static_cast<std::size_t>(m_end - m_at) < size) {
            damaged();
        }
    }
    const char* m_at;
    const char* m_end;
    const QString& m_fileName;
};

Value decode(Decoder& in, std::vector<Value>& textAbove, int column) {
    const auto tag = in.take<quint8>();
    Value& above = textAbove[static_cast<std::size_t>(column)];
    if (tag == kSameTextAsAbove) {
        if (above.kind() != ValueKind::Text) {
            in.damaged();
        }
        return above;
    }
    qsizetype size = 0;
    switch (static_cast<ValueKind>(tag)) {
    case ValueKind::Null:
        return Value::null();
    case ValueKind::Empty:
        return Value::empty();
    case ValueKind::Boolean:
        return Value::boolean(in.take<quint8>() != 0);
    case ValueKind::Int8:
        return Value::int8(static_cast<std::int8_t>(in.take<qint64>()));
    case ValueKind::Int16:
        return Value::int16(static_cast<std::int16_t>(in.take<qint64>()));
    case ValueKind::Int32:
        return Value::int32(static_cast<std::int32_t>(in.take<qint64>()));
    case ValueKind::Int64:
        return Value::int64(in.take<qint64>());
    case ValueKind::UInt8:
        return Value::uint8(static_cast<std::uint8_t>(in.take<qint64>()));
    case ValueKind::UInt16:
        return Value::uint16(static_cast<std::uint16_t>(in.take<qint64>()));
    case ValueKind::UInt32:
        return Value::uint32(static_cast<std::uint32_t>(in.take<qint64>()));
    case ValueKind::Currency:
        return Value::currencyScaled(in.take<qint64>());
    case ValueKind::Float32:
        return Value::float32(static_cast<float>(in.take<double>()));
    case ValueKind::Float64:
        return Value::float64(in.take<double>());
    case ValueKind::Decimal: {
        const char* digits = in.takeBytes(size);
        return Value::decimal(QString::fromLatin1(digits, size));
    }
    case ValueKind::DateTime: {
        const QDate date = QDate::fromJulianDay(in.take<qint64>());
        return Value::dateTime(date, QTime::fromMSecsSinceStartOfDay(in.take<qint32>()));
    }
    case ValueKind::Text: {
        const char* units = in.takeBytes(size);
        if (size % 2 != 0) {
            in.damaged();
        }
        QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
        std::memcpy(text.data(), units, static_cast<std::size_t>(size));
        above = Value::text(text);
        return above;
    }
    case ValueKind::Blob: {
        const char* bytes = in.takeBytes(size);
        return Value::blob(QByteArray(bytes, size));
    }
    }
    in.damaged();
}

} // namespace

RowSpool::RowSpool(int width, qsizetype rowsPerBlock)
    : m_width(width)
    , m_rowsPerBlock(std::max<qsizetype>(1, rowsPerBlock)) {}

RowSpool::~RowSpool() = default;

void RowSpool::fail(const QString& what, const QString& reason) const {
    const QString name = m_file->fileName().isEmpty() ? m_file->fileTemplate() : m_file->fileName();
    throw DatabaseError(QStringLiteral("Não foi possível %1 as linhas do resultado no arquivo "
                                       "temporário %2: %3")
                            .arg(what, name, reason));
}

void RowSpool::appendBlock(std::vector<Value>& cells) {
    const auto width = static_cast<std::size_t>(std::max(1, m_width));
    const auto rows = static_cast<qsizetype>(cells.size() / width);
    if (cells.size() % width != 0 || rows > m_rowsPerBlock ||
        (!m_blocks.empty() && m_blocks.back().rows < m_rowsPerBlock)) {
        throw DatabaseError(QStringLiteral("Bloco de linhas incompatível com o resultado."));
    }
    if (rows == 0) {
        return;
    }
    if (m_file == nullptr) {
        // Qt names no folder when TMPDIR names one that does not exist: the file must then
        // fail there, not be made at the root.
        QString folder = QDir::tempPath();
        if (folder.isEmpty()) {
            folder = qEnvironmentVariable("TMPDIR");
        }
        m_file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/korva-linhas-XXXXXX"));
        if (!m_file->open()) {
            fail(QStringLiteral("guardar"), m_file->errorString());
        }
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(cells.size()) * 10);
    std::vector<QString> textAbove(width);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        encode(bytes, cells[i], textAbove, static_cast<int>(i % width));
    }
    if (const QString reason = writeAllAt(m_file->handle(), bytes.constData(), bytes.size(), m_end);
        !reason.isEmpty()) {
        fail(QStringLiteral("guardar"), reason);
    }
    m_blocks.push_back({m_end, bytes.size(), rows});
    m_end += bytes.size();
    m_rowCount += rows;
    cells.clear();
}

std::vector<Value> RowSpool::readBlock(std::size_t block) const {
    const Block& at = m_blocks.at(block);
    QByteArray bytes(at.bytes, Qt::Uninitialized);
    if (const QString reason = readAllAt(m_file->handle(), bytes.data(), at.bytes, at.offset);
        !reason.isEmpty()) {
        fail(QStringLiteral("ler"), reason);
    }
    const QString fileName = m_file->fileName();
    Decoder in(bytes, fileName);
    const auto width = static_cast<std::size_t>(std::max(1, m_width));
    std::vector<Value> cells;
    cells.reserve(static_cast<std::size_t>(at.rows) * width);
    std::vector<Value> textAbove(width);
    for (std::size_t i = 0; i < static_cast<std::size_t>(at.rows) * width; ++i) {
        cells.push_back(decode(in, textAbove, static_cast<int>(i % width)));
    }
    if (!in.atEnd()) {
        in.damaged();
    }
    return cells;
}

} // namespace platform::data
