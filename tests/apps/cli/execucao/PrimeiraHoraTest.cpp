// What a newcomer meets in the first hour, as a table of command lines with the exit status and
// the texts each must give: the help of every command in Portuguese, a plain path to the demo
// file, messages that say what failed and where, a run that would write nothing, dates without
// the time, the status of "nothing to report", values never cut, no role password on the
// embedded file.
#include "CliProcess.h"
#include "PlantaDemo.h"
#include "TempDatabase.h"

#include <QDate>
#include <QFile>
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
        // a plain path to the demo file is the embedded engine; one that names no file is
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
        // a code option that is no number is refused before any query.
        {"--sif abc",
         comando("r14", semana + QStringList{QStringLiteral("--sif"), QStringLiteral("abc"),
                                             QStringLiteral("--pdf"), pdf}),
         2,
         {QStringLiteral("Código inválido em --sif: \"abc\"")},
         {QStringLiteral("ORA-01722")}},
        // a value longer than its field is refused, never cut.
        {"--brinco longer than its field",
         comando("rastreio", {QStringLiteral("--brinco"), QStringLiteral("69169671            9"),
                              QStringLiteral("--pdf"), pdf}),
         2,
         {QStringLiteral("--brinco"), QStringLiteral("no máximo 20 caracteres")}},
        // a run that writes nothing is refused unless it asks for counts only.
        {"no output",
         comando("r13", {}),
         2,
         {QStringLiteral("--pdf"), QStringLiteral("--json"), QStringLiteral("--csv"),
          QStringLiteral("--contar")},
         {QStringLiteral("R13: ")}},
        {"counts only", comando("r13", {QStringLiteral("--contar")}), 0,
         {QStringLiteral("R13: ")}},
        // a date alone in a date-time option: the day's start for "de", its end for "até".
        {"dates alone", comando("r14", semana + QStringList{QStringLiteral("--contar")}), 0,
         {QStringLiteral("R14: ")}},
        // nothing to report has a status of its own.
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

// A number that is one order's sequence and another's printed number, or the printed number of
// two orders, is refused with the sequences to choose from, never guessed.
TEST_F(PrimeiraHora, AnOrderNumberThatNamesTwoOrdersIsRefused) {
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("pedidos.db"));
    ASSERT_TRUE(QFile::copy(arquivo(), copia));
    const CliRun muda = runCli(
        {QStringLiteral("sql"), QStringLiteral("--db"), copia,
         QStringLiteral("UPDATE KORVA_VEN.PEDIDO SET NUMERO_PEDIDO = CASE SEQUENCIAL_PEDIDO "
                        "WHEN 2 THEN 3 WHEN 4 THEN 240005 END WHERE SEQUENCIAL_PEDIDO IN (2, 4)")},
        {}, semSenhaDoPapel(casa.path()));
    ASSERT_EQ(muda.exitCode, 0) << muda.err.toStdString();
    const auto pedido = [&](const char* numero) {
        return QStringList{QStringLiteral("r14"), QStringLiteral("--db"), copia,
                           QStringLiteral("--sem-data-abate"),
                           QStringLiteral("--sem-data-carregamento"), QStringLiteral("--pedido"),
                           QString::fromLatin1(numero), QStringLiteral("--contar")};
    };
    confere({"a sequence and another's number", pedido("3"), 1,
             {QStringLiteral("--pedido 3 é a sequência de um pedido e o número impresso de outro "
                             "(sequência 2)")}},
            semSenhaDoPapel(casa.path()));
    confere({"the number of two orders", pedido("240005"), 1,
             {QStringLiteral("O número de pedido 240005 é de 2 pedidos (sequências 4, 5)")}},
            semSenhaDoPapel(casa.path()));
}

// The first shipped quarter of the plant, as R14 lists it with every filter off: its order's
// printed number and sequence, and its loading day.
struct PrimeiroQuarto {
    QString numeroPedido, sequencialPedido;
    QString dia; // DD/MM/AAAA
};

// A date alone in "--carregamento-de"/"--carregamento-ate" is the whole day, as the day's first
// and last seconds written out are; read as midnight, the "até" would leave the day's loadings
// out.
TEST_F(PrimeiraHora, ADateAloneIsTheWholeDayAndTheOrderNumberFindsItsOrder) {
    QTemporaryDir pasta;
    const CliRun lista = runCli(comando("r14", {QStringLiteral("--sem-data-abate"),
                                                QStringLiteral("--sem-data-carregamento"),
                                                QStringLiteral("--csv"), pasta.path()}),
                                {}, semSenhaDoPapel(casa.path()));
    ASSERT_EQ(lista.exitCode, 0) << lista.err.toStdString();
    QFile csv(pasta.filePath(QStringLiteral("cds_Relatorio.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = csv.readAll().split('\n');
    ASSERT_GE(linhas.size(), 2);
    ASSERT_TRUE(linhas[0].startsWith("NUMERO_PEDIDO,SEQUENCIAL_PEDIDO,NOTA_SAIDA,GRUPO,DATA_SAIDA,"));
    const QList<QByteArray> campos = linhas[1].split(',');
    const PrimeiroQuarto primeiro{
        QString::fromLatin1(campos[0]), QString::fromLatin1(campos[1]),
        QDate::fromString(QString::fromLatin1(campos[4].left(10)), Qt::ISODate)
            .toString(QStringLiteral("dd/MM/yyyy"))};
    ASSERT_FALSE(primeiro.dia.isEmpty());

    // What R14 says for a command line: its status and summary line (or message).
    const auto resumo = [this](const QStringList& opcoes) {
        const CliRun run = runCli(comando("r14", opcoes + QStringList{QStringLiteral("--contar")}),
                                  {}, semSenhaDoPapel(casa.path()));
        return QStringLiteral("%1 %2").arg(run.exitCode).arg(run.err.trimmed());
    };
    const auto carregamento = [&](const QString& de, const QString& ate) {
        return resumo({QStringLiteral("--sem-data-abate"), QStringLiteral("--carregamento-de"), de,
                       QStringLiteral("--carregamento-ate"), ate});
    };
    const QString diaInteiro = carregamento(primeiro.dia + QStringLiteral(" 00:00:00"),
                                            primeiro.dia + QStringLiteral(" 23:59:59"));
    EXPECT_TRUE(diaInteiro.startsWith(QStringLiteral("0 R14: "))) << diaInteiro.toStdString();
    EXPECT_EQ(carregamento(primeiro.dia, primeiro.dia), diaInteiro);
    EXPECT_NE(carregamento(primeiro.dia, primeiro.dia + QStringLiteral(" 00:00:00")), diaInteiro)
        << "the day's loadings are after midnight, or the case means nothing";

    // r14 --pedido takes the number printed on the pages where one order has it, as its
    // sequence.
    const QStringList semDatas{QStringLiteral("--sem-data-abate"),
                               QStringLiteral("--sem-data-carregamento"),
                               QStringLiteral("--pedido")};
    const QString pelaSequencia = resumo(semDatas + QStringList{primeiro.sequencialPedido});
    EXPECT_TRUE(pelaSequencia.startsWith(QStringLiteral("0 R14: "))) << pelaSequencia.toStdString();
    EXPECT_NE(primeiro.numeroPedido, primeiro.sequencialPedido);
    EXPECT_EQ(resumo(semDatas + QStringList{primeiro.numeroPedido}), pelaSequencia);
}

} // namespace
