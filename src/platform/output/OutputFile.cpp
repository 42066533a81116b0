#include "platform/output/OutputFile.h"

#include "platform/output/Interruption.h"

#include <stdexcept>

namespace platform::output {

OutputFile::OutputFile(const QString& path)
    : m_temporary(path)
    , m_output(m_temporary.descriptor()) {}

void OutputFile::write(const QByteArray& data) {
    if (m_output.write(data) != data.size()) {
        fail();
    }
}

void OutputFile::finish() {
    if (!m_output.flushBuffer()) {
        fail();
    }
    m_temporary.sync();
}

void OutputFile::fail() const {
    m_temporary.refuse(m_output.systemError() != 0
                           ? m_output.errorString() + QLatin1Char('.')
                           : QStringLiteral("a gravação falhou sem um motivo do sistema."));
}

void placeAll(const std::vector<OutputFile*>& outputs) {
    for (OutputFile* output : outputs) {
        output->finish();
    }
    for (OutputFile* output : outputs) {
        output->m_temporary.checkPlace();
    }
    interruption::withoutInterruption([&] {
        for (OutputFile* output : outputs) {
            output->m_temporary.place(true);
        }
    });
}

} // namespace platform::output
