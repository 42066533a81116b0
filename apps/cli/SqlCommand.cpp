#include "SqlCommand.h"

#include "CsvWriter.h"
#include "LeituraOpcoes.h"
#include "ParameterOption.h"
#include "SessionLogin.h"
#include "SqlScript.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/productdb/ProductDatabase.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {

using platform::data::Connection;
using platform::data::DatabaseError;
using platform::data::Query;

// The demo database lets this user see every company.
const QString kDefaultUserName = QStringLiteral("KORVA");

// Runs one statement with the given parameters; rows go to out as CSV, counts to err.
void runStatement(Connection& connection, const QString& sql,
                  const std::vector<ParameterOption>& parameters, QTextStream& out,
                  QTextStream& err) {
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
    } else {
        err << affected << " linha(s) afetada(s).\n";
        err.flush();
    }
}

// Statements from a console, split by the SQL's own ";" (see SqlScript.h); what is left when
// the input ends runs as the last statement.
int runConsole(Connection& connection, const std::vector<ParameterOption>& parameters,
               QTextStream& out, QTextStream& err) {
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
            runStatement(connection, statement, parameters, out, err);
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

} // namespace

int runSqlCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Executa uma instrução SQL e escreve o resultado em CSV."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("db"),
                      QStringLiteral("Banco de dados: sqlite:ARQUIVO ou postgres:CONEXAO."),
                      QStringLiteral("CONN")});
    parser.addOption(
        {QStringLiteral("user"),
         QStringLiteral(
             "Nome do usuário do banco (padrão: KORVA no SQLite; no PostgreSQL, o da conexão)."),
         QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("param"),
                      QStringLiteral("Parâmetro NOME=TIPO:VALOR (float, integer, date, datetime, "
                                     "text, null); pode repetir."),
                      QStringLiteral("NOME=TIPO:VALOR")});
    parser.addOption(
        {QStringLiteral("create"), QStringLiteral("Cria o arquivo SQLite quando ele não existe.")});
    parser.addPositionalArgument(QStringLiteral("SQL"),
                                 QStringLiteral("A instrução; sem ela, lê da entrada padrão."));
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
        if (parser.positionalArguments().isEmpty()) {
            return runConsole(connection, parameters, out, err);
        }
        runStatement(connection, parser.positionalArguments().constFirst(), parameters, out, err);
        return 0;
    } catch (const std::exception& error) {
        err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}

} // namespace cli
