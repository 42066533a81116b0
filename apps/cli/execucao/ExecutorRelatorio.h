#pragma once

#include "LinhaDeComando.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportModel.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace cli {

// A report window run unseen, as the runner drives it. The window is made after the session
// opened and does its own checks; a refusal it has already explained ends the run with exit 1.
class RelatorioSemTela {
public:
    virtual ~RelatorioSemTela() = default;
    // The window's show step: lists and defaults.
    virtual void mostra() = 0;
    // The options the user gave, set on the window's controls through its own handlers.
    virtual void aplicaFiltros(const QCommandLineParser& opcoes) = 0;
    // The run up to the report's data (key lists, checks, parameters, data opened).
    virtual void prepara() = 0;
    // Data the report reads at print time, read here so that its time shows apart (a legend).
    virtual void preparaResumo() {}
    // The name --timing gives that step ("legenda"); empty when the report read nothing there.
    virtual QString nomeDoResumo() const { return {}; }
    virtual platform::report::Report& relatorio() = 0;
    // The data sets the run opened, by the names their CSV files take.
    struct Conjunto {
        QString nome;
        const platform::data::DataSet* dados;
    };
    virtual std::vector<Conjunto> conjuntosAbertos() const = 0;
    // Data another tool reads, written in --json's file before the pages (none by default).
    virtual QJsonObject jsonAntesDasPaginas() const { return {}; }
    // What one line of the summary says the report holds ("1354 quartos").
    virtual QString quantidade() const = 0;
};

// What a report command is: its name and help, its own options, and how its window is made.
struct ComandoRelatorio {
    QString codigo;    // "R13", in the summary line
    QString nome;      // "r13", the command
    QString descricao; // the help's first line
    std::vector<QCommandLineOption> opcoes;
    std::function<std::unique_ptr<RelatorioSemTela>()> cria;
    // Every data set a run may open (RelatorioSemTela::conjuntosAbertos), known before the
    // session so that their CSV files' places are checked with the other outputs.
    QStringList conjuntos;
};

// Runs a report command: the outputs' places (--pdf, --json, --csv) checked and their
// temporaries made before the session opens, the session from --db/--usuario/--empresa, the
// window's filters, the run, and the outputs put in place all together or none, with --timing
// and a page count on a terminal while a long report is laid out. Returns the exit code: 0
// done, 1 refused or failed (the message on standard error), 2 bad usage; SIGINT and SIGTERM
// cancel the statement running on the server (see Interrupcao).
int executaComandoRelatorio(const ComandoRelatorio& comando, const QStringList& argumentos);
// The options every report command takes (--db, --pdf, ...) followed by the command's own.
LinhaDeComando linhaDeComando(const ComandoRelatorio& comando);

// For the commands' option tables: a filter the window refused (it already said why), a value
// that cannot be a filter, and one of the window's handlers run as the window would.
struct FiltroRecusado {};
[[noreturn]] void recusa(const QString& mensagem);
void executa(const std::function<void()>& manipulador);
// The dates an option may give: Oracle's dates end with 9999, no plant record is older than
// 1900, and a window's calendar would silently move a year before 1752 to its first day.
inline const QDate kPrimeiraData{1900, 1, 1};
inline const QDate kUltimaData{9999, 12, 31};
// A date ("DD/MM/AAAA") or date and time ("DD/MM/AAAA HH:MM:SS") option's value, between
// kPrimeiraData and kUltimaData.
QDateTime momentoDaOpcao(const QCommandLineParser& opcoes, const QString& opcao, bool comHora);

} // namespace cli
