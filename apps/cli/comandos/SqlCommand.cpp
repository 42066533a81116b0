#include "SqlCommand.h"

#include "CsvWriter.h"
#include "LeituraOpcoes.h"
#include "ParameterOption.h"
#include "SessionLogin.h"
#include "SqlScript.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/output/DescriptorOutput.h"
#include "platform/output/Interruption.h"
#include "platform/productdb/ProductDatabase.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

using platform::data::Connection;
using platform::data::DatabaseError;
using platform::data::Query;

// The demo database lets this user see every company.
const QString kDefaultUserName = QStringLiteral("KORVA");

// Results that cannot reach standard output (a full disk, a reader that went away) end the
// command: the next statement's would not reach it either.
struct SaidaPadraoRecusada : std::runtime_error {
    explicit SaidaPadraoRecusada(const QString& motivo)
        : std::runtime_error(
              QStringLiteral("Não foi possível escrever o resultado na saída padrão: %1.")
                  .arg(motivo)
                  .toStdString()) {}
};

// Runs one statement with the given parameters; rows go to out as CSV, counts to err.
void runStatement(Connection& connection, const QString& sql,
                  const std::vector<ParameterOption>& parameters, QTextStream& out,
                  QTextStream& err, const std::function<void()>& entrega) {
    Query query(&connection);
    query.setSql(sql);
    for (const ParameterOption& option : parameters) {
        platform::data::Parameter* parameter = query.params().find(option.name);
        if (parameter == nullptr) {
            throw DatabaseError(
                QStringLiteral("A instrução não tem o parâmetro :%1.").arg(option.name));
        }
        option.applyTo(*parameter);
    }
    const qint64 affected = query.execute();
    if (affected < 0) {
        writeCsv(query.result(), out);
        entrega();
    } else {
        err << affected << " linha(s) afetada(s).\n";
        err.flush();
    }
}

// Statements from a console, split by the SQL's own ";" (see SqlScript.h); what is left when
// the input ends runs as the last statement.
int runConsole(Connection& connection, const std::vector<ParameterOption>& parameters,
               QTextStream& out, QTextStream& err, const std::function<void()>& entrega) {
    const bool interactive = isatty(fileno(stdin)) != 0;
    QTextStream in(stdin);
    QString pending;
    int failures = 0;
    auto prompt = [&] {
        if (interactive) {
            err << (pending.trimmed().isEmpty() ? "sql> " : "...> ");
            err.flush();
        }
    };
    auto run = [&](const QString& statement) {
        if (statement.trimmed().isEmpty()) {
            return;
        }
        try {
            runStatement(connection, statement, parameters, out, err, entrega);
        } catch (const SaidaPadraoRecusada&) {
            throw;
        } catch (const std::exception& error) {
            ++failures;
            err << QString::fromUtf8(error.what()) << '\n';
            err.flush();
        }
    };
    prompt();
    QString line;
    while (in.readLineInto(&line)) {
        SqlScript script = splitStatements(pending + line + QLatin1Char('\n'));
        for (const QString& statement : script.complete) {
            run(statement);
        }
        pending = std::move(script.rest);
        prompt();
    }
    run(splitStatements(pending).rest);
    return failures == 0 ? 0 : 1;
}

int executaSql(const QStringList& arguments, QTextStream& out, QTextStream& err,
               const std::function<void()>& entrega) {
    QCommandLineParser parser;
    declara(parser, linhaDeComandoSql());
    if (const auto fim = leOpcoes(parser, arguments, 1, out, err)) {
        return *fim;
    }
    if (!parser.isSet(QStringLiteral("db"))) {
        err << "Informe o banco de dados com --db (sqlite:ARQUIVO ou postgres:CONEXAO).\n";
        return kErroDeUso;
    }
    try {
        std::vector<ParameterOption> parameters;
        for (const QString& option : parser.values(QStringLiteral("param"))) {
            parameters.push_back(ParameterOption::parse(option));
        }
        Connection connection;
        connection.setDatabase(parser.value(QStringLiteral("db")));
        // On the server the password comes from PGPASSWORD or ~/.pgpass.
        connection.setUserName(
            sessionLogin(connection.database(), parser.value(QStringLiteral("user")),
                         parser.isSet(QStringLiteral("user")), kDefaultUserName));
        connection.setCreateIfMissing(parser.isSet(QStringLiteral("create")));
        platform::productdb::useProductDatabase(connection);
        connection.open();
        const platform::output::interruption::CancelOnSignal cancelamento(connection.canceller());
        if (parser.positionalArguments().isEmpty()) {
            return runConsole(connection, parameters, out, err, entrega);
        }
        runStatement(connection, parser.positionalArguments().constFirst(), parameters, out, err,
                     entrega);
        return 0;
    } catch (const std::exception& error) {
        err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}

} // namespace

LinhaDeComando linhaDeComandoSql() {
    return {
        QStringLiteral("Executa uma instrução SQL e escreve o resultado em CSV."),
        {
            {QStringLiteral("db"),
             QStringLiteral("Banco de dados: sqlite:ARQUIVO ou postgres:CONEXAO."),
             QStringLiteral("CONN")},
            {QStringLiteral("user"),
             QStringLiteral("Nome do usuário do banco (padrão: KORVA no SQLite; no PostgreSQL, o "
                            "da conexão)."),
             QStringLiteral("NOME")},
            {QStringLiteral("param"),
             QStringLiteral("Parâmetro NOME=TIPO:VALOR (float, integer, date, datetime, text, "
                            "null); pode repetir."),
             QStringLiteral("NOME=TIPO:VALOR")},
            {QStringLiteral("create"),
             QStringLiteral("Cria o arquivo SQLite quando ele não existe.")},
        },
        {{QStringLiteral("SQL"), QStringLiteral("A instrução; sem ela, lê da entrada padrão.")}},
    };
}

int runSqlCommand(const QStringList& arguments) {
    platform::output::DescriptorOutput saidaPadrao(STDOUT_FILENO);
    QTextStream out(&saidaPadrao);
    QTextStream err(stderr);
    // Each statement's rows reach standard output before the next statement runs.
    const auto entrega = [&] {
        out.flush();
        if (!saidaPadrao.flushBuffer()) {
            throw SaidaPadraoRecusada(saidaPadrao.errorString());
        }
    };
    int resultado = executaSql(arguments, out, err, entrega);
    out.flush();
    if (!saidaPadrao.flushBuffer() && resultado == 0) {
        err << QString::fromUtf8(SaidaPadraoRecusada(saidaPadrao.errorString()).what()) << '\n';
        resultado = 1;
    }
    return resultado;
}

} // namespace cli
