#pragma once

#include "Field.h"
#include "Value.h"

#include <QString>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace platform::data {

class RowSpool;

// A whole query result, with a cursor and local edits. Nothing is ever written back to the
// database: edits (a selection column of a search grid) live in the copy only. A short result
// is held in memory; a long one stays in its spool file and the blocks of rows being visited
// are read back (and converted to the fields' types) as they are needed, a few at a time.
class DataSet {
public:
    struct LocateOptions {
        bool caseInsensitive = false;
        bool partialKey = false; // a text matches when it begins with the key
    };

    DataSet() = default;
    // Cells are row-major: row r, column c is cells[r * fields.size() + c].
    DataSet(std::vector<Field> fields, std::vector<Value> cells);
    // The rows are the spool's, as the engine read them; each block is converted to the fields'
    // types when it is read back.
    static DataSet fromSpool(std::vector<Field> fields, std::shared_ptr<const RowSpool> rows);

    bool isActive() const { return m_active; }
    void close();

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const std::vector<Field>& fields() const { return m_fields; }
    const Field& field(int column) const { return m_fields.at(static_cast<std::size_t>(column)); }
    // -1 when absent; names match without regard to case.
    int fieldIndex(const QString& name) const;
    // Throws DatabaseError when absent.
    int requireField(const QString& name) const;

    qsizetype recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }

    // Cursor. recNo() counts from 1 and is 0 on an empty set; eof() is true past the last row.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    qsizetype recNo() const { return isEmpty() ? 0 : m_row + 1; }
    void setRecNo(qsizetype recNo);
    // Moves to the first row whose column equals the value; the cursor stays when none does.
    bool locate(const QString& fieldName, const Value& value, LocateOptions options);
    bool locate(const QString& fieldName, const Value& value) {
        return locate(fieldName, value, LocateOptions{});
    }

    // A reference that stays good until the rows of two other blocks have been read, when
    // the result is spooled: keep a copy to hold it longer.
    const Value& value(qsizetype row, int column) const;
    // The current row's value of a column.
    const Value& fieldValue(const QString& name) const;
    const Value& fieldValue(int column) const;

    // Local edit of one cell.
    void setValue(qsizetype row, int column, const Value& value);
    void setFieldValue(const QString& name, const Value& value);

private:
    std::size_t cellIndex(qsizetype row, int column) const;
    void checkCell(qsizetype row, int column) const;
    const std::vector<Value>& spooledBlock(std::size_t block) const;

    std::vector<Field> m_fields;
    std::vector<Value> m_cells;
    // A spooled result: its file, the blocks last read back (least recently used first) and
    // the cells edited, by row * fieldCount() + column.
    struct ReadBlock {
        std::size_t index = 0;
        std::vector<Value> cells;
        bool loaded = false;
    };
    std::shared_ptr<const RowSpool> m_spool;
    mutable std::array<ReadBlock, 3> m_readBlocks;
    std::map<qsizetype, Value> m_edits;
    bool m_active = false;
    qsizetype m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};

} // namespace platform::data
