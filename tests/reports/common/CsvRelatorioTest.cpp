// Every report's CSV in one form, whatever the engine gave: ISO dates, dot decimals, each
// number at its column's scale (a sum SQLite adds in binary floating point keeps no noise).
#include "CsvRelatorio.h"
#include "TempDatabase.h"

#include <gtest/gtest.h>

using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

class CsvRelatorio : public ::testing::TestWithParam<TestEngine> {};

// The same rows on each engine, read by the engine's own types: a weight of scale 3, a day, a
// moment, a text with a comma, and the sums and divisions an engine computes.
TEST_P(CsvRelatorio, EveryEngineWritesTheSameFile) {
    KORVA_REQUIRE_ENGINE(GetParam());
    TempDatabase db(GetParam(), TempDatabase::Content::Empty);
    const bool sqlite = GetParam() == TestEngine::Sqlite;
    db.exec(QStringList{
        sqlite ? QStringLiteral("CREATE TABLE PESAGEM (ID NUMBER(10), PESO NUMBER(10,3), DIA DATE, "
                                "MOMENTO DATE, NOME VARCHAR2(20))")
               : QStringLiteral("CREATE TABLE PESAGEM (ID numeric(10), PESO numeric(10,3), DIA "
                                "timestamp(0), MOMENTO timestamp(0), NOME varchar(20))"),
        QStringLiteral("INSERT INTO PESAGEM VALUES (1, 0.1, '2026-12-10 00:00:00', "
                       "'2026-12-10 08:30:05', 'A, B')"),
        QStringLiteral("INSERT INTO PESAGEM VALUES (2, 0.2, '2026-12-11 00:00:00', "
                       "'2026-12-11 00:00:00', 'C\"D')"),
        QStringLiteral("INSERT INTO PESAGEM VALUES (3, 8986.375, '2026-12-11 00:00:00', NULL, NULL)"),
    });
    const auto dados = db.select(QStringLiteral(
        "SELECT ID, PESO, DIA, MOMENTO, NOME, "
        "(SELECT SUM(P2.PESO) FROM PESAGEM P2 WHERE P2.ID <= 2) SOMA, "
        "PESO / 3 TERCO FROM PESAGEM ORDER BY ID"));
    EXPECT_EQ(QString::fromUtf8(csvDoRelatorio(dados)),
              QStringLiteral("ID,PESO,DIA,MOMENTO,NOME,SOMA,TERCO\n"
                             "1,0.100,2026-12-10,2026-12-10T08:30:05,\"A, B\",0.3,0.0333333333333\n"
                             "2,0.200,2026-12-11,2026-12-11T00:00:00,\"C\"\"D\",0.3,0.0666666666667\n"
                             "3,8986.375,2026-12-11,,,0.3,2995.45833333\n"));

    // The same rows the other way round, read back from a file a row at a time and written in
    // pieces of a few characters: the only time of day is now in the last row.
    db.connection().setRowsInMemory(1);
    const auto emBlocos = db.select(QStringLiteral(
        "SELECT ID, PESO, DIA, MOMENTO, NOME, "
        "(SELECT SUM(P2.PESO) FROM PESAGEM P2 WHERE P2.ID <= 2) SOMA, "
        "PESO / 3 TERCO FROM PESAGEM ORDER BY ID DESC"));
    QByteArray emPedacos;
    int pedacos = 0;
    gravaCsv(
        emBlocos,
        [&](const QByteArray& pedaco) {
            emPedacos += pedaco;
            ++pedacos;
        },
        7);
    EXPECT_GT(pedacos, 3);
    EXPECT_EQ(QString::fromUtf8(emPedacos),
              QStringLiteral("ID,PESO,DIA,MOMENTO,NOME,SOMA,TERCO\n"
                             "3,8986.375,2026-12-11,,,0.3,2995.45833333\n"
                             "2,0.200,2026-12-11,2026-12-11T00:00:00,\"C\"\"D\",0.3,0.0666666666667\n"
                             "1,0.100,2026-12-10,2026-12-10T08:30:05,\"A, B\",0.3,0.0333333333333\n"));
}

INSTANTIATE_TEST_SUITE_P(Motores, CsvRelatorio, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

// A number at its column's scale, half away from zero as the database rounds; without a
// scale, the 12 significant digits a weight or a total holds, never a sum's binary noise.
TEST(NumeroCsv, RoundsToTheColumnsScale) {
    const struct {
        double numero;
        int escala;
        const char* texto;
    } casos[] = {
        {8986.680000000011, 3, "8986.680"}, {8986.680000000011, -1, "8986.68"},
        {8986.68, 2, "8986.68"},            {310.2, 3, "310.200"},
        {0.0005, 3, "0.001"},               {-0.0005, 3, "-0.001"},
        {2.675, 2, "2.68"},                 {-0.0001, 3, "0.000"},
        {17, 0, "17"},                      {1234567.5, 0, "1234568"},
        {0.30000000000000004, -1, "0.3"},   {-12.5, -1, "-12.5"},
        {0, -1, "0"},                       {1e15, -1, "1000000000000000"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(numeroCsv(caso.numero, caso.escala), QString::fromLatin1(caso.texto))
            << caso.numero << " at " << caso.escala;
    }
}

} // namespace
