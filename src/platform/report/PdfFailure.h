#pragma once

#include <QString>

class QIODevice;

// How the PDF writers say that a PDF could not be written, in the same words whichever wrote it.
namespace platform::report {

// The reason a device gave for its last failure, or a plain one when it gave none.
QString deviceFailureReason(const QIODevice& device);

// Throws std::runtime_error: "Não foi possível gravar o PDF "<file>": <reason>." (without the
// file's name when it has none).
[[noreturn]] void failPdf(const QString& fileName, const QString& reason);

} // namespace platform::report
