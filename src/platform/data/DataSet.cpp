#include "DataSet.h"

#include "DatabaseError.h"
#include "RowSpool.h"
#include "TypeMapping.h"

#include <algorithm>

namespace platform::data {

DataSet::DataSet(std::vector<Field> fields, std::vector<Value> cells)
    : m_fields(std::move(fields))
    , m_cells(std::move(cells))
    , m_active(true) {
    if (!m_fields.empty() && m_cells.size() % m_fields.size() != 0) {
        throw DatabaseError(QStringLiteral("Resultado com número de células incompatível."));
    }
    first();
}

DataSet DataSet::fromSpool(std::vector<Field> fields, std::shared_ptr<const RowSpool> rows) {
    if (rows == nullptr || static_cast<std::size_t>(rows->width()) != fields.size()) {
        throw DatabaseError(QStringLiteral("Resultado com número de células incompatível."));
    }
    DataSet spooled;
    spooled.m_fields = std::move(fields);
    spooled.m_spool = std::move(rows);
    spooled.m_active = true;
    spooled.first();
    return spooled;
}

void DataSet::close() {
    *this = DataSet();
}

int DataSet::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int DataSet::requireField(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DatabaseError(QStringLiteral("Campo \"%1\" não encontrado.").arg(name));
    }
    return index;
}

qsizetype DataSet::recordCount() const {
    if (m_spool != nullptr) {
        return m_spool->rowCount();
    }
    return m_fields.empty() ? 0 : static_cast<qsizetype>(m_cells.size() / m_fields.size());
}

void DataSet::first() {
    m_row = 0;
    m_bof = true;
    m_eof = isEmpty();
}

void DataSet::next() {
    if (m_row + 1 < recordCount()) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::prior() {
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void DataSet::last() {
    m_row = std::max<qsizetype>(0, recordCount() - 1);
    m_eof = isEmpty();
    m_bof = isEmpty();
}

void DataSet::setRecNo(qsizetype recNo) {
    if (recNo < 1 || recNo > recordCount()) {
        throw DatabaseError(QStringLiteral("Registro %1 fora do intervalo.").arg(recNo));
    }
    m_row = recNo - 1;
    m_eof = false;
    m_bof = false;
}

bool DataSet::locate(const QString& fieldName, const Value& value, LocateOptions options) {
    const int column = requireField(fieldName);
    const Qt::CaseSensitivity cs =
        options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (qsizetype row = 0; row < recordCount(); ++row) {
        const Value& cell = this->value(row, column);
        bool match = false;
        if (cell.kind() == ValueKind::Text && value.kind() == ValueKind::Text) {
            match = options.partialKey ? cell.toString().startsWith(value.toString(), cs)
                                       : cell.toString().compare(value.toString(), cs) == 0;
        } else {
            match = cell == value;
        }
        if (match) {
            setRecNo(row + 1);
            return true;
        }
    }
    return false;
}

void DataSet::checkCell(qsizetype row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount()) {
        throw DatabaseError(
            QStringLiteral("Célula (%1, %2) fora do resultado.").arg(row).arg(column));
    }
}

std::size_t DataSet::cellIndex(qsizetype row, int column) const {
    checkCell(row, column);
    return static_cast<std::size_t>(row) * m_fields.size() + static_cast<std::size_t>(column);
}

// The block asked for moves to the end of the list; a block read back replaces the one used
// longest ago.
const std::vector<Value>& DataSet::spooledBlock(std::size_t block) const {
    if (const ReadBlock& latest = m_readBlocks.back(); latest.loaded && latest.index == block) {
        return latest.cells;
    }
    auto found = std::find_if(m_readBlocks.begin(), m_readBlocks.end(),
                              [block](const ReadBlock& b) { return b.loaded && b.index == block; });
    if (found == m_readBlocks.end()) {
        ReadBlock fresh{block, m_spool->readBlock(block), true};
        coerceRows(fresh.cells, m_fields);
        found = m_readBlocks.begin();
        *found = std::move(fresh);
    }
    std::rotate(found, found + 1, m_readBlocks.end());
    return m_readBlocks.back().cells;
}

const Value& DataSet::value(qsizetype row, int column) const {
    if (m_spool == nullptr) {
        return m_cells[cellIndex(row, column)];
    }
    checkCell(row, column);
    if (!m_edits.empty()) {
        const auto edited = m_edits.find(row * fieldCount() + column);
        if (edited != m_edits.end()) {
            return edited->second;
        }
    }
    const qsizetype perBlock = m_spool->rowsPerBlock();
    const std::vector<Value>& cells = spooledBlock(static_cast<std::size_t>(row / perBlock));
    return cells[static_cast<std::size_t>(row % perBlock) * m_fields.size() +
                 static_cast<std::size_t>(column)];
}

const Value& DataSet::fieldValue(const QString& name) const {
    return fieldValue(requireField(name));
}

const Value& DataSet::fieldValue(int column) const {
    if (isEmpty()) {
        static const Value none;
        return none;
    }
    return value(m_row, column);
}

void DataSet::setValue(qsizetype row, int column, const Value& value) {
    if (m_spool != nullptr) {
        checkCell(row, column);
        m_edits[row * fieldCount() + column] = value;
        return;
    }
    m_cells[cellIndex(row, column)] = value;
}

void DataSet::setFieldValue(const QString& name, const Value& value) {
    setValue(m_row, requireField(name), value);
}

} // namespace platform::data
