#pragma once

#include "Value.h"

#include <QTemporaryFile>
#include <memory>
#include <vector>

namespace platform::data {

// The rows of a long result kept in a temporary file, in blocks of a fixed number of rows, so
// that a year of data costs the memory of a block or two and not of every row. Values go in as
// the engine read them and come back the same: kind, number, date and text alike. A text equal
// to the one above in its column is written once and comes back sharing its string.
class RowSpool {
public:
    RowSpool(int width, qsizetype rowsPerBlock);
    ~RowSpool();
    RowSpool(const RowSpool&) = delete;
    RowSpool& operator=(const RowSpool&) = delete;

    int width() const { return m_width; }
    qsizetype rowsPerBlock() const { return m_rowsPerBlock; }
    qsizetype rowCount() const { return m_rowCount; }
    std::size_t blockCount() const { return m_blocks.size(); }

    // Writes whole rows (row-major, at most rowsPerBlock of them) as the next block and empties
    // the cells. Only the last block may hold fewer rows. Throws DatabaseError naming the file
    // and the system's reason when the file cannot take them.
    void appendBlock(std::vector<Value>& cells);

    // The cells of one block, row-major, as they were appended.
    std::vector<Value> readBlock(std::size_t block) const;

private:
    struct Block {
        qint64 offset = 0;
        qint64 bytes = 0;
        qsizetype rows = 0;
    };
    [[noreturn]] void fail(const QString& what, const QString& reason) const;

    int m_width;
    qsizetype m_rowsPerBlock;
    qsizetype m_rowCount = 0;
    std::vector<Block> m_blocks;
    qint64 m_end = 0;
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace platform::data
