#include "DemoCommand.h"

#include "AjudaDoComando.h"
#include "ArquivoEmConstrucao.h"
#include "LeituraOpcoes.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/output/Interruption.h"
#include "platform/productdb/ProductDatabase.h"
#include "platform/productdb/demo/DemoGenerator.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>

namespace cli {

namespace {

using platform::data::Connection;

struct Settings {
    QString out;      // an embedded database file to create
    QString database; // or a server database to fill ("postgres:CONNINFO")
    quint64 seed = 1;
    int scale = 1;
    bool empty = false;
    bool force = false;
};

void run(Connection& connection, const QString& sql) {
    platform::data::Query query(&connection);
    query.setSql(sql);
    query.execSql();
}

// Creates the schema and, unless asked for an empty database, the demo plant's rows.
void fill(Connection& connection, const Settings& settings, QTextStream& err,
          const QElapsedTimer& timer, bool inCallersTransaction = false) {
    platform::productdb::createProductSchema(connection, inCallersTransaction);
    err << "Esquema criado.\n";
    err.flush();
    if (settings.empty) {
        return;
    }
    platform::productdb::DemoOptions options;
    options.seed = settings.seed;
    options.scale = settings.scale;
    options.inCallersTransaction = inCallersTransaction;
    options.progress = [&err, &timer](const QString& step) {
        err << QStringLiteral("[%1 s] ").arg(timer.elapsed() / 1000.0, 0, 'f', 1) << step << '\n';
        err.flush();
    };
    const auto counts = platform::productdb::generateDemoData(connection, options);
    qint64 total = 0;
    for (const auto& [table, rows] : counts.rowsPerTable) {
        total += rows;
    }
    err << total << " linhas em " << counts.rowsPerTable.size() << " tabelas.\n";
}

// Builds the database under a temporary name and moves it over the target only when done, so a
// failed, interrupted or concurrent run never leaves a half-filled database under the name.
void buildFile(const Settings& settings, QTextStream& err) {
    ArquivoEmConstrucao arquivo(settings.out, settings.force);
    QElapsedTimer timer;
    timer.start();
    try {
        Connection connection;
        connection.setDatabase(QStringLiteral("sqlite:") + arquivo.temporario());
        connection.setUserName(QStringLiteral("KORVA"));
        connection.setCreateIfMissing(true);
        platform::productdb::useProductDatabase(connection);
        connection.open();
        run(connection, QStringLiteral("PRAGMA synchronous = OFF"));
        fill(connection, settings, err, timer);
    } catch (const std::exception& error) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar \"%1\": %2")
                                     .arg(settings.out, QString::fromUtf8(error.what()))
                                     .toStdString());
    }
    arquivo.conclui();
    err << QStringLiteral("Banco de demonstração \"%1\" criado em %2 s (%3 MB).\n")
               .arg(settings.out)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
               .arg(QFileInfo(arquivo.destino()).size() / 1048576.0, 0, 'f', 1);
    err.flush();
}

// Fills a server database that has no product schema yet (or, with --force, drops it first),
// all in one transaction: a load that fails or is interrupted (the server rolls back when the
// connection goes) leaves the database as it found it, and a rerun needs no --force.
void fillServer(const Settings& settings, QTextStream& err) {
    QElapsedTimer timer;
    timer.start();
    Connection connection;
    connection.setDatabase(settings.database);
    platform::productdb::useProductDatabase(connection);
    connection.open();
    const platform::output::interruption::CancelOnSignal cancelamento(connection.canceller());
    run(connection, QStringLiteral("BEGIN"));
    try {
        platform::data::Query existing(&connection);
        existing.setSql(
            QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = 'korva'"));
        existing.open();
        if (existing.result().value(0, 0).toInt64() > 0) {
            if (!settings.force) {
                throw std::runtime_error(
                    "O banco já tem o esquema do produto; use --force para recriá-lo.");
            }
            run(connection,
                QStringLiteral("DROP SCHEMA korva, korva_pec, korva_pcp, korva_mat, korva_fis, "
                               "korva_ven, korva_fin CASCADE"));
        }
        fill(connection, settings, err, timer, true);
        run(connection, QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            run(connection, QStringLiteral("ROLLBACK"));
        } catch (const std::exception&) {
            // The load's own error is the one to report.
        }
        throw;
    }
    // Without statistics the server plans every report over tables it takes for empty: R13's
    // month went from seconds to minutes. Autovacuum would get there, but later.
    run(connection, QStringLiteral("ANALYZE"));
    err << QStringLiteral("Banco de demonstração carregado no servidor em %1 s.\n")
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    err.flush();
}

} // namespace

LinhaDeComando linhaDeComandoDemo() {
    return {
        QStringLiteral("Cria o banco do produto com os dados de demonstração de uma planta."),
        {
            {QStringLiteral("out"), QStringLiteral("Arquivo SQLite a criar."),
             QStringLiteral("ARQUIVO")},
            {QStringLiteral("db"),
             QStringLiteral("Ou um banco PostgreSQL vazio a preencher: postgres:CONEXAO."),
             QStringLiteral("CONN")},
            {QStringLiteral("seed"),
             QStringLiteral("Semente: a mesma semente dá o mesmo conteúdo (padrão 1)."),
             QStringLiteral("S"), QStringLiteral("1")},
            {QStringLiteral("scale"),
             QStringLiteral("Escala do volume: 1 é um mês de uma planta média (padrão 1)."),
             QStringLiteral("N"), QStringLiteral("1")},
            {QStringLiteral("empty"), QStringLiteral("Cria só o esquema, sem dados.")},
            {QStringLiteral("force"),
             QStringLiteral("Substitui o arquivo ou o esquema que já existe.")},
        },
        {},
    };
}

int runDemoCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    declara(parser, linhaDeComandoDemo());
    if (const auto fim = leOpcoes(parser, arguments, 0,
                                  ajudaDoComando(QStringLiteral("demo"), linhaDeComandoDemo()),
                                  out, err)) {
        return *fim;
    }
    Settings settings;
    settings.out = parser.value(QStringLiteral("out"));
    settings.database = parser.value(QStringLiteral("db"));
    settings.empty = parser.isSet(QStringLiteral("empty"));
    settings.force = parser.isSet(QStringLiteral("force"));
    bool seedOk = false, scaleOk = false;
    settings.seed = parser.value(QStringLiteral("seed")).toULongLong(&seedOk);
    settings.scale = parser.value(QStringLiteral("scale")).toInt(&scaleOk);
    if (settings.out.isEmpty() == settings.database.isEmpty()) {
        err << "Informe o arquivo a criar com --out ou o banco PostgreSQL com --db (um dos "
               "dois).\n";
        return kErroDeUso;
    }
    if (!settings.database.isEmpty() && !settings.database.startsWith(QLatin1String("postgres:"))) {
        err << "--db aceita um banco PostgreSQL (postgres:CONEXAO); para SQLite use --out.\n";
        return kErroDeUso;
    }
    if (!seedOk || !scaleOk || settings.scale < 1 || settings.scale > 1000) {
        err << "--seed deve ser um inteiro não negativo e --scale um inteiro de 1 a 1000.\n";
        return kErroDeUso;
    }
    try {
        if (settings.out.isEmpty()) {
            fillServer(settings, err);
        } else {
            buildFile(settings, err);
        }
        return 0;
    } catch (const std::exception& error) {
        err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}

} // namespace cli
