// What a newcomer meets in the first hour, as a table of command lines with the exit status and
// the texts each must give: the help of every command in Portuguese, a plain path to the demo
// file, messages that say what failed and where, a run that would write nothing, dates without
// the time, the status of "nothing to report", values never cut, no role password on the
// embedded file.
#include "CliProcess.h"
#include "PlantaDemo.h"
#include "TempDatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDatabase;

// As a plant's IT person runs it: no role password anywhere, a home of its own.
QProcessEnvironment semSenhaDoPapel(const QString& casa) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("KORVA_ROLE_PASSWORD"));
    ambiente.insert(QStringLiteral("HOME"), casa);
    return ambiente;
}

struct Caso {
    const char* nome;
    QStringList argumentos;
    int status;
    QStringList esperados;  // each on standard output or error
    QStringList proibidos = {}; // none of them anywhere
};

void confere(const Caso& caso, const QProcessEnvironment& ambiente) {
    SCOPED_TRACE(caso.nome);
    const CliRun run = runCli(caso.argumentos, {}, ambiente);
    const QString tudo = run.out + run.err;
    EXPECT_EQ(run.exitCode, caso.status) << caso.argumentos.join(QLatin1Char(' ')).toStdString()
                                         << "\n" << tudo.toStdString();
    for (const QString& esperado : caso.esperados) {
        EXPECT_TRUE(tudo.contains(esperado)) << esperado.toStdString() << "\n" << tudo.toStdString();
    }
    for (const QString& proibido : caso.proibidos) {
        EXPECT_FALSE(tudo.contains(proibido)) << proibido.toStdString() << "\n"
                                              << tudo.toStdString();
    }
}

class PrimeiraHora : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = &plantaDemo(); }
    static QString arquivo() { return db->connectionText().mid(7); }
    static QStringList comando(const char* nome, const QStringList& mais) {
        return QStringList{QString::fromLatin1(nome), QStringLiteral("--db"), db->connectionText()} +
               mais;
    }
    QTemporaryDir casa;
    static TempDatabase* db;
};

TempDatabase* PrimeiraHora::db = nullptr;

// Every command's --help is Portuguese, printed from the table of commands with its name.
TEST_F(PrimeiraHora, EveryCommandsHelpIsPortugueseWithItsName) {
    const QStringList ingles{QStringLiteral("Usage:"), QStringLiteral("Options:"),
                             QStringLiteral("Arguments:"), QStringLiteral("Displays help"),
                             QStringLiteral("--help-all")};
    for (const char* nome : {"sql", "demo", "r13", "r14", "r20", "rastreio"}) {
        confere({nome,
                 {QString::fromLatin1(nome), QStringLiteral("--help")},
                 0,
                 {QStringLiteral("Uso: korva-relatorios %1 [opções]").arg(QLatin1String(nome)),
                  QStringLiteral("\nOpções:\n"), QStringLiteral("Mostra esta ajuda.")},
                 ingles},
                semSenhaDoPapel(casa.path()));
    }
    confere({"--help-all is no option", {QStringLiteral("r13"), QStringLiteral("--help-all")}, 2,
             {QStringLiteral("Opção desconhecida: --help-all.")}},
            semSenhaDoPapel(casa.path()));
    confere({"the usage names the trace", {QStringLiteral("--help")}, 0,
             {QStringLiteral("rastreio"), QStringLiteral("Rastreio de Recolhimento em PDF")}},
            semSenhaDoPapel(casa.path()));
}

TEST_F(PrimeiraHora, EachCaseEndsWithItsStatusAndATextAUserCanActOn) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    const QStringList semana{QStringLiteral("--sem-data-abate"), QStringLiteral("--carregamento-de"),
                             QStringLiteral("09/12/2026"), QStringLiteral("--carregamento-ate"),
                             QStringLiteral("15/12/2026")};
    const Caso casos[] = {
        // 33.3: a plain path to the demo file is the embedded engine; one that names no file is
        // told how to write it.
        {"plain path to an existing file",
         {QStringLiteral("r13"), QStringLiteral("--db"), arquivo(), QStringLiteral("--contar")},
         0,
         {QStringLiteral("R13: ")}},
        {"plain path to nothing",
         {QStringLiteral("r13"), QStringLiteral("--db"), pasta.filePath(QStringLiteral("x.db")),
          QStringLiteral("--pdf"), pdf},
         1,
         {QStringLiteral("use sqlite:CAMINHO ou postgres:CONEXAO")},
         {QStringLiteral("identificador Oracle")}},
        {"missing folder",
         {QStringLiteral("r13"), QStringLiteral("--db"),
          QStringLiteral("sqlite:%1/falta/demo.db").arg(pasta.path()), QStringLiteral("--pdf"),
          pdf},
         1,
         {QStringLiteral("Não foi possível abrir o banco de dados %1/falta/demo.db: a pasta "
                         "%1/falta não existe. (SQLite: unable to open database file)")
              .arg(pasta.path())}},
        // 30.5: a code option that is no number is refused before any query.
        {"--sif abc",
         comando("r14", semana + QStringList{QStringLiteral("--sif"), QStringLiteral("abc"),
                                             QStringLiteral("--pdf"), pdf}),
         2,
         {QStringLiteral("Código inválido em --sif: \"abc\"")},
         {QStringLiteral("ORA-01722")}},
        // 30.3: a value longer than its field is refused, never cut.
        {"--brinco longer than its field",
         comando("rastreio", {QStringLiteral("--brinco"), QStringLiteral("69169671            9"),
                              QStringLiteral("--pdf"), pdf}),
         2,
         {QStringLiteral("--brinco"), QStringLiteral("no máximo 20 caracteres")}},
        // 33.4: a run that writes nothing is refused unless it asks for counts only.
        {"no output",
         comando("r13", {}),
         2,
         {QStringLiteral("--pdf"), QStringLiteral("--json"), QStringLiteral("--csv"),
          QStringLiteral("--contar")},
         {QStringLiteral("R13: ")}},
        {"counts only", comando("r13", {QStringLiteral("--contar")}), 0,
         {QStringLiteral("R13: ")}},
        // 33.5: a date alone in a date-time option: the day's start for "de", its end for "até".
        {"dates alone", comando("r14", semana + QStringList{QStringLiteral("--contar")}), 0,
         {QStringLiteral("R14: ")}},
        // 33.6: nothing to report has a status of its own.
        {"nothing to report",
         comando("r14", {QStringLiteral("--sem-data-abate"), QStringLiteral("--carregamento-de"),
                         QStringLiteral("01/01/2000"), QStringLiteral("--carregamento-ate"),
                         QStringLiteral("01/01/2000"), QStringLiteral("--pdf"), pdf}),
         3,
         {QStringLiteral("Não foi encontrado dados para a impressão do relatório!")}},
    };
    for (const Caso& caso : casos) {
        confere(caso, semSenhaDoPapel(casa.path()));
    }
    EXPECT_FALSE(QFile::exists(pdf)) << "no case above writes the PDF";
}

// 33.5: "--carregamento-ate 15/12/2026" is the whole day, as "15/12/2026 23:59:59" is.
TEST_F(PrimeiraHora, ADateAloneIsTheWholeDay) {
    const auto quartos = [this](const QString& de, const QString& ate) {
        const CliRun run = runCli(comando("r14", {QStringLiteral("--sem-data-abate"),
                                                  QStringLiteral("--carregamento-de"), de,
                                                  QStringLiteral("--carregamento-ate"), ate,
                                                  QStringLiteral("--contar")}),
                                  {}, semSenhaDoPapel(casa.path()));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QRegularExpression(QStringLiteral("R14: (\\d+) quartos")).match(run.err).captured(1);
    };
    const QString inteiro =
        quartos(QStringLiteral("14/12/2026 00:00:00"), QStringLiteral("14/12/2026 23:59:59"));
    EXPECT_FALSE(inteiro.isEmpty());
    EXPECT_EQ(quartos(QStringLiteral("14/12/2026"), QStringLiteral("14/12/2026")), inteiro);
    EXPECT_NE(quartos(QStringLiteral("14/12/2026"), QStringLiteral("14/12/2026 00:00:01")),
              inteiro)
        << "the fixture must load during the day for the case to mean anything";
}

} // namespace
