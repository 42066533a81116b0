#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <stdexcept>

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

// A value the command line gave that its option cannot take: the command ends as on any wrong
// command line, with kErroDeUso and this message, which names the option and the value.
class ValorRecusado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of an option that takes a code: a whole number, a sign allowed, of at most 15
// digits (what a field holds exactly). Anything else (a letter, nothing, a fraction, an
// exponent, "nan", blanks) is refused, never rounded or read as 0.
double codigoDaOpcao(const QCommandLineParser& opcoes, const QString& opcao);
// The entries of an option that takes codes separated by commas, blanks around each taken
// off; every entry must be a code as above (an empty one is refused too).
QStringList codigosDaOpcao(const QCommandLineParser& opcoes, const QString& opcao);

} // namespace cli
