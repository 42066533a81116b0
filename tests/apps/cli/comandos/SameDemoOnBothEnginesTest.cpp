// The same demo seed loaded into both engines answers the same queries with the same CSV,
// routines included: the embedded engine and the server are interchangeable for the reports.
#include "CliProcess.h"
#include "TempDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One session's statements: the session set-up as the library runs it, then a query per
// routine and a few over the plant's data.
const char* const kConsultas = R"SQL(
SET ROLE KORVA_USER IDENTIFIED BY DEMONSTRACAO;
BEGIN KORVA.SET_NLS_PARAMETERS; END;
BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;
SELECT KORVA.PKG_KORVA.Get_Empresa EMPRESA, TRIM(USER) USUARIO FROM DUAL;
SELECT E.CODIGO_EMPRESA, KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) PERMITIDA FROM KORVA_FIS.EMPRESA E ORDER BY 1;
SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS ORDER BY 1;
SELECT R.ID_REGISTRO_ABATE,
       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'A', NULL) LADO_A,
       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'B', NULL) LADO_B,
       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'AB', NULL) AMBOS
  FROM KORVA_PEC.REGISTRO_ABATE R ORDER BY 1;
SELECT LE.ID_LOTE_ENTRADA,
       KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(Q.ID_REGISTRO_ABATE, 'AB', LE.ID_LOTE_ENTRADA) MERCADOS
  FROM KORVA_PCP.LOTE_ENTRADA LE LEFT JOIN KORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
 WHERE LE.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL ORDER BY 1, 2 NULLS LAST;
SELECT P.SEQUENCIAL_PEDIDO, TRIM(KORVA_VEN.NOTAS_PEDIDO(P.SEQUENCIAL_PEDIDO)) NOTAS FROM KORVA_VEN.PEDIDO P ORDER BY 1;
SELECT I.ID_ITEM_TABELA_PCP,
       KORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, NVL(LP.SIF, EMP.SIF), NVL(I.DATA_ABATE, I.DATA_PRODUCAO)) CODIGO,
       KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) GUARDADO
  FROM KORVA_PCP.ITEM_TABELA_PCP I
  JOIN KORVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = I.ID_TABELA_PCP
  JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
 ORDER BY 1;
SELECT TO_CHAR(TRUNC(PD.DATA_MOVIMENTO), 'DD/MM/YYYY') DIA, COUNT(*) PESAGENS, ROUND(SUM(PD.PESO), 3) PESO,
       MIN(TO_CHAR(PD.DATA_MOVIMENTO, 'HH24:MI:SS')) PRIMEIRA
  FROM KORVA_PEC.PESAGEM_DESOSSA PD GROUP BY TRUNC(PD.DATA_MOVIMENTO) ORDER BY TRUNC(PD.DATA_MOVIMENTO);
SELECT F.REFERENCIA_RASTREABILIDADE, COUNT(*) QUARTOS, ROUND(SUM(LE.PESO), 3) PESO
  FROM KORVA_PCP.LOTE_ENTRADA LE
  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  LEFT JOIN KORVA_PCP.FAMILIA_MATERIA_PRIMA FMP ON FMP.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN KORVA_PCP.FAMILIA F ON F.ID_FAMILIA = FMP.ID_FAMILIA
 GROUP BY F.REFERENCIA_RASTREABILIDADE ORDER BY 1 NULLS LAST;
)SQL";

TEST(SameDemoOnBothEngines, AnswersEveryRoutineAndQueryAlike) {
    KORVA_REQUIRE_ENGINE(testsupport::TestEngine::Postgres);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("demo.db"));
    const CliRun embutido = runCli({QStringLiteral("demo"), QStringLiteral("--out"), arquivo,
                                    QStringLiteral("--seed"), QStringLiteral("7")});
    ASSERT_EQ(embutido.exitCode, 0) << embutido.err.toStdString();

    testsupport::TempDatabase servidor(testsupport::TestEngine::Postgres,
                                       testsupport::TempDatabase::Content::Empty);
    servidor.openAnotherSession(QStringLiteral("korva")); // the plant login, as on the file
    const CliRun carga =
        runCli({QStringLiteral("demo"), QStringLiteral("--db"), servidor.connectionText(),
                QStringLiteral("--seed"), QStringLiteral("7")});
    ASSERT_EQ(carga.exitCode, 0) << carga.err.toStdString();
    servidor.exec({"GRANT korva_user TO korva"});
    // The load leaves every table of the product with statistics, so that the first report
    // is planned over the rows it has (a table never analysed counts -1 tuples).
    EXPECT_EQ(servidor
                  .select(QStringLiteral(
                      "SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                      "c.relnamespace WHERE n.nspname LIKE 'korva%' AND c.relkind = 'r' AND "
                      "c.reltuples < 0"))
                  .value(0, 0)
                  .toInt64(),
              0);

    const QByteArray consultas(kConsultas);
    const CliRun doArquivo =
        runCli({QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("sqlite:") + arquivo},
               consultas);
    const CliRun doServidor =
        runCli({QStringLiteral("sql"), QStringLiteral("--db"), servidor.connectionText(),
                QStringLiteral("--user"), QStringLiteral("korva")},
               consultas);
    ASSERT_EQ(doArquivo.exitCode, 0) << doArquivo.err.toStdString();
    ASSERT_EQ(doServidor.exitCode, 0) << doServidor.err.toStdString();
    EXPECT_GT(doArquivo.out.count(QLatin1Char('\n')), 3000) << "the queries reach the demo's rows";
    const QStringList linhasArquivo = doArquivo.out.split(QLatin1Char('\n'));
    const QStringList linhasServidor = doServidor.out.split(QLatin1Char('\n'));
    ASSERT_EQ(linhasArquivo.size(), linhasServidor.size());
    int diferentes = 0;
    for (qsizetype i = 0; i < linhasArquivo.size() && diferentes < 10; ++i) {
        if (linhasArquivo[i] != linhasServidor[i]) {
            ++diferentes;
            ADD_FAILURE() << "line " << i << ": sqlite \"" << linhasArquivo[i].toStdString()
                          << "\" postgres \"" << linhasServidor[i].toStdString() << "\"";
        }
    }
}

} // namespace
