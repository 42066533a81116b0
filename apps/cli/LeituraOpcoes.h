#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace cli {

// The exit code of every command when it is used wrongly.
inline constexpr int kErroDeUso = 2;

// Reads a command's options (the first argument is the program) as QCommandLineParser does,
// but in Portuguese and without leaving the process: an unknown option, a missing value or
// more positional arguments than the command takes (an unquoted text loses its words
// otherwise) is refused. Returns the code to exit with when the command ends here: 0 after
// the help, kErroDeUso after a refusal; nothing when the command runs.
std::optional<int> leOpcoes(QCommandLineParser& opcoes, const QStringList& argumentos,
                            qsizetype maximoPosicionais, QTextStream& out, QTextStream& err);

} // namespace cli
