#pragma once

#include <QByteArray>
#include <QIODevice>

namespace cli {

// Writes to an open file descriptor through a buffer of its own, and keeps the system's reason
// for the first write that failed (its errorString() is strerror's text). Qt's file classes
// take a final write that stopped short for a success, or report it as "Unknown error".
// A failure is sticky: every later write fails too.
class SaidaPorDescritor : public QIODevice {
public:
    // Does not take the descriptor: its owner closes it.
    explicit SaidaPorDescritor(int descritor);

    bool isSequential() const override { return true; }
    // Writes what the buffer holds; false when this or any earlier write failed.
    bool descarrega();
    // errno of the first failed write, 0 while none failed.
    int erro() const { return m_erro; }

protected:
    qint64 readData(char* dados, qint64 tamanho) override;
    qint64 writeData(const char* dados, qint64 tamanho) override;

private:
    bool escreve(const char* dados, qint64 tamanho);

    int m_descritor;
    QByteArray m_buffer;
    int m_erro = 0;
};

} // namespace cli
