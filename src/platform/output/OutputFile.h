#pragma once

#include "platform/output/DescriptorOutput.h"
#include "platform/output/SiblingTemporary.h"

#include <QString>
#include <vector>

namespace platform::output {

// A report output, written from the start to a temporary file beside its place (made when the
// run starts, so a place that cannot take the file stops the run before any work) and put in
// place with the run's other outputs only when all are complete (placeAll): a full disk, a
// killed run or a failed write never leaves a cut-off file, nor some outputs new and others
// old. The place takes a regular file or nothing (see SiblingTemporary). Every failure names
// the file and the system's reason.
class OutputFile {
public:
    explicit OutputFile(const QString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& path() const { return m_temporary.target(); }
    QIODevice& device() { return m_output; }
    void write(const QByteArray& data);
    // Writes what is buffered and makes it durable; throws when any write failed.
    void finish();
    // Throws the failure of a write made straight into device(), naming the file.
    [[noreturn]] void fail() const;

private:
    friend void placeAll(const std::vector<OutputFile*>& outputs);

    SiblingTemporary m_temporary;
    DescriptorOutput m_output;
};

// Puts a run's outputs in place, all or none: each is finished and its place looked at again
// before the first rename, and the renames are not interrupted by a signal.
void placeAll(const std::vector<OutputFile*>& outputs);

} // namespace platform::output
