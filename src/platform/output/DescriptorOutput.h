#pragma once

#include <QByteArray>
#include <QIODevice>

namespace platform::output {

// Writes to an open file descriptor through a buffer of its own, and keeps the system's reason
// for the first write that failed (its errorString() is strerror's text). Qt's file classes
// take a final write that stopped short for a success, or report it as "Unknown error".
// A failure is sticky: every later write fails too.
class DescriptorOutput : public QIODevice {
public:
    // Does not take the descriptor: its owner closes it.
    explicit DescriptorOutput(int descriptor);

    bool isSequential() const override { return true; }
    // Writes what the buffer holds; false when this or any earlier write failed.
    bool flushBuffer();
    // errno of the first failed write, 0 while none failed.
    int systemError() const { return m_error; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeAll(const char* data, qint64 size);

    int m_descriptor;
    QByteArray m_buffer;
    int m_error = 0;
};

} // namespace platform::output
