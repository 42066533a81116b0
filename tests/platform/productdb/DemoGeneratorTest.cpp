#include "platform/productdb/demo/DemoGenerator.h"

#include "QtPrinters.h"
#include "TempDatabase.h"
#include "platform/data/DatabaseError.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

using platform::data::DatabaseError;
using platform::data::Query;
using platform::data::Value;
using platform::data::ValueKind;
using platform::productdb::DemoCounts;
using platform::productdb::DemoOptions;
using platform::productdb::generateDemoData;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

const QDate kWednesday(2024, 5, 15);
const QDate kMonday(2024, 6, 3); // yesterday was a Sunday, a day without slaughter elsewhere

struct Generated {
    std::unique_ptr<TempDatabase> db;
    DemoCounts counts;
};

std::unique_ptr<TempDatabase> generate(quint64 seed, const QDate& today, DemoCounts* counts,
                                       TestEngine engine = TestEngine::Sqlite, int scale = 1) {
    auto db = std::make_unique<TempDatabase>(engine, TempDatabase::Content::ProductSchema);
    DemoOptions options;
    options.seed = seed;
    options.today = today;
    options.scale = scale;
    *counts = generateDemoData(db->connection(), options);
    return db;
}

// A month takes a moment to generate, so each engine, seed and day is generated once per
// program.
Generated& generated(quint64 seed, const QDate& today, TestEngine engine = TestEngine::Sqlite) {
    static std::map<std::tuple<TestEngine, quint64, qint64>, Generated> cache;
    Generated& entry = cache[{engine, seed, today.toJulianDay()}];
    if (!entry.db) {
        entry.db = generate(seed, today, &entry.counts, engine);
    }
    return entry;
}

QStringList tableNames(TempDatabase& db) {
    const auto rows = db.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' "
        "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList names;
    for (qsizetype r = 0; r < rows.recordCount(); ++r) {
        names << rows.value(r, 0).toString();
    }
    return names;
}

QByteArray contentDigest(TempDatabase& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : tableNames(db)) {
        const auto keys = db.select(
            QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk")
                .arg(table));
        QStringList order;
        for (qsizetype k = 0; k < keys.recordCount(); ++k) {
            order << keys.value(k, 0).toString();
        }
        const auto rows = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                        .arg(table, order.join(QLatin1Char(','))));
        hash.addData(table.toUtf8());
        for (qsizetype r = 0; r < rows.recordCount(); ++r) {
            for (int c = 0; c < rows.fieldCount(); ++c) {
                const Value& v = rows.value(r, c);
                hash.addData(v.isNull()                    ? QByteArray("\x01")
                             : v.kind() == ValueKind::Blob ? v.toBlob()
                                                           : v.toString().toUtf8());
                hash.addData(QByteArrayView("\x1f"));
            }
        }
    }
    return hash.result();
}

// Runs a count; :TODAY, :TODAY_END, :YESTERDAY and :YESTERDAY_END are the bounds of those days.
qint64 count(TempDatabase& db, const QString& sql, const QDate& today) {
    Query query(&db.connection());
    query.setSql(sql);
    const QDateTime midnight(today, QTime(0, 0), Qt::UTC);
    const std::pair<const char*, QDateTime> bounds[] = {
        {"TODAY", midnight},
        {"TODAY_END", midnight.addSecs(86399)},
        {"YESTERDAY", midnight.addDays(-1)},
        {"YESTERDAY_END", midnight.addSecs(-1)},
    };
    for (const auto& [name, value] : bounds) {
        if (auto* parameter = query.params().find(QLatin1String(name))) {
            parameter->setAsDateTime(value);
        }
    }
    query.open();
    return query.result().value(0, 0).toInt64();
}

TEST(DemoGenerator, SameSeedAndDayGiveTheSameRowsAndAnotherSeedOthers) {
    DemoCounts again;
    auto repeated = generate(1, kWednesday, &again);
    const QByteArray first = contentDigest(*generated(1, kWednesday).db);
    EXPECT_EQ(first, contentDigest(*repeated));
    EXPECT_EQ(generated(1, kWednesday).counts.rowsPerTable, again.rowsPerTable);
    EXPECT_NE(first, contentDigest(*generated(2, kWednesday).db));
}

TEST(DemoGenerator, EveryForeignKeyHolds) {
    auto& db = *generated(1, kWednesday).db;
    Query check(&db.connection());
    check.setSql(QStringLiteral("PRAGMA foreign_key_check"));
    check.open();
    EXPECT_EQ(check.result().recordCount(), 0);
}

TEST(DemoGenerator, EveryTableHasTheRowsItReports) {
    auto& generatedDb = generated(1, kWednesday);
    std::map<QString, qint64> reported;
    for (const auto& [name, rows] : generatedDb.counts.rowsPerTable) {
        reported[name.section(QLatin1Char('.'), 1)] = rows;
    }
    const QStringList tables = tableNames(*generatedDb.db);
    EXPECT_EQ(reported.size(), static_cast<std::size_t>(tables.size()));
    for (const QString& table : tables) {
        const qint64 rows = count(*generatedDb.db,
                                  QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), kWednesday);
        EXPECT_GT(rows, 0) << table.toStdString();
        EXPECT_EQ(reported[table], rows) << table.toStdString();
    }
}

// Oracle reads '' as null; the reports rely on the database never holding it.
TEST(DemoGenerator, NoTextColumnHoldsEmptyText) {
    auto& db = *generated(1, kWednesday).db;
    for (const QString& table : tableNames(db)) {
        const auto columns = db.select(
            QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE type LIKE 'VARCHAR2%'")
                .arg(table));
        for (qsizetype c = 0; c < columns.recordCount(); ++c) {
            const QString column = columns.value(c, 0).toString();
            EXPECT_EQ(
                count(db,
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(table, column),
                      kWednesday),
                0)
                << table.toStdString() << "." << column.toStdString();
        }
    }
}

TEST(DemoGenerator, TheFirstCompanyHasABitmapLogoAndTheSecondNone) {
    auto& db = *generated(1, kWednesday).db;
    const auto logos =
        db.select(QStringLiteral("SELECT LOGOTIPO FROM EMPRESA ORDER BY CODIGO_EMPRESA"));
    ASSERT_EQ(logos.recordCount(), 2);
    const QByteArray bitmap = logos.value(0, 0).toBlob();
    ASSERT_GT(bitmap.size(), 54);
    EXPECT_TRUE(bitmap.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<quint32>(bitmap.constData() + 2),
              static_cast<quint32>(bitmap.size()));
    EXPECT_GT(qFromLittleEndian<qint32>(bitmap.constData() + 18), 0); // width
    EXPECT_TRUE(logos.value(1, 0).isNull());
}

// The scale multiplies the heads slaughtered a day; the month stays the month before today.
TEST(DemoGenerator, ScaleMultipliesTheDailySlaughterNotTheDays) {
    DemoCounts counts;
    auto doubled = generate(1, kWednesday, &counts, TestEngine::Sqlite, 2);
    auto& single = *generated(1, kWednesday).db;
    const QString days = QStringLiteral(
        "SELECT MIN(DATA_ABATE) || ' ' || MAX(DATA_ABATE) || ' ' || COUNT(DISTINCT DATA_ABATE) "
        "FROM REGISTRO_ABATE");
    EXPECT_EQ(doubled->select(days).value(0, 0).toString(),
              single.select(days).value(0, 0).toString());
    const QString weighings = QStringLiteral("SELECT COUNT(*) FROM PESAGEM_DESOSSA");
    const double ratio = static_cast<double>(count(*doubled, weighings, kWednesday)) /
                         static_cast<double>(count(single, weighings, kWednesday));
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.3);
}

TEST(DemoGenerator, RefusesAScaleBelowOne) {
    TempDatabase db(TempDatabase::Content::ProductSchema);
    DemoOptions options;
    options.scale = 0;
    EXPECT_THROW(generateDemoData(db.connection(), options), std::invalid_argument);
}

class DemoOnEngine : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(GetParam()); }
};

// A database that already holds a row the generator writes late makes it fail half-way; the
// rows written before the failure go too.
TEST_P(DemoOnEngine, AFailureLeavesNoRowsBehind) {
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    db.exec({"INSERT INTO NOTA_FISCAL (ID_NOTA_FISCAL) VALUES (1)"});
    DemoOptions options;
    options.today = kWednesday;
    EXPECT_THROW(generateDemoData(db.connection(), options), DatabaseError);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM EMPRESA"), kWednesday), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM NOTA_FISCAL"), kWednesday), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoOnEngine, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

// What each screen finds when it opens with its defaults (or its usual first choice), written
// as the joins and filters of the reports' queries need them.
struct Finding {
    const char* what;
    const char* sql;
    qint64 atLeast;
    bool exactly = false;
};

const Finding kFindings[] = {
    {"deboned quarters map, defaults: quarters of today's slaughter weighed on the first line "
     "of each company",
     "SELECT COUNT(DISTINCT R.CODIGO_EMPRESA) FROM PESAGEM_DESOSSA PD "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
     "JOIN QUARTEIO Q ON Q.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
     " AND Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
     "JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
     "JOIN CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
     "JOIN ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
     "JOIN TABELA_PCP PCP ON PCP.ID_TABELA_PCP = OP.ID_TABELA_PCP "
     "JOIN LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = PCP.ID_LINHA_PRODUCAO "
     " AND LP.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
     "JOIN FAMILIA F ON F.ID_FAMILIA = PCP.ID_FAMILIA "
     "JOIN LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
     "JOIN ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = COALESCE(CASE WHEN "
     "  Q.BANDA = 1 THEN R.ID_ENDERECO_ALMOXARIFADO ELSE R.ID_ENDERECO_ALMOXARIFADO_B END, "
     "  R.ID_ENDERECO_ALMOXARIFADO, Q.ID_ENDERECO_ALMOXARIFADO) "
     "JOIN DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = COALESCE(LE.PROCEDENCIA, CASE WHEN "
     "  Q.BANDA = 1 THEN R.PROCEDENCIA_FINAL ELSE R.PROCEDENCIA_FINAL_B END, L.ID_DESTINO_ABATE) "
     "WHERE R.DATA_ABATE BETWEEN :TODAY AND :TODAY_END "
     "  AND LP.ID_LINHA_PRODUCAO = (SELECT L2.ID_LINHA_PRODUCAO FROM LINHA_PRODUCAO L2 "
     "   WHERE L2.CODIGO_EMPRESA = LP.CODIGO_EMPRESA AND L2.ATIVA = 1 "
     "     AND L2.TIPO_PROCESSO IN ('M', 'D') ORDER BY L2.DESCRICAO LIMIT 1)",
     2, true},
    {"deboning weighings today on a deboning line",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
     "JOIN TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP "
     "JOIN LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO "
     "WHERE LP.TIPO_PROCESSO = 'D' AND PD.DATA_MOVIMENTO BETWEEN :TODAY AND :TODAY_END",
     1},
    {"deboning weighings yesterday on a deboning line",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
     "JOIN TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP "
     "JOIN LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO "
     "WHERE LP.TIPO_PROCESSO = 'D' AND PD.DATA_MOVIMENTO BETWEEN :YESTERDAY AND :YESTERDAY_END",
     1},
    {"deboned quarters map: quarters weighed with no quartering record",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
     "WHERE NOT EXISTS (SELECT 1 FROM QUARTEIO Q WHERE Q.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
     "  AND Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA)",
     1},
    {"deboned quarters map: lots weighed by piece, not received",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA AND Q.FORMA_PESAGEM = 'P' "
     "WHERE LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL AND LE.DATA_ABATE IS NOT NULL",
     1},
    {"deboned quarters map: received lots with their quartering and traced item",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA "
     "JOIN ITEM_RECEPCAO_PRODUTO IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO "
     "JOIN RECEPCAO_ITEM_RASTREADO RIR "
     "  ON RIR.ID_RECEPCAO_ITEM_RASTREADO = IR.ID_RECEPCAO_ITEM_RASTREADO "
     "JOIN RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO "
     "JOIN ENTIDADE E ON E.CODIGO_ENTIDADE = RP.CODIGO_ENTIDADE "
     "JOIN DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = RP.ID_DESTINO_ABATE",
     1},
    {"deboned quarters map: quarters of carcasses in a sequestration chamber",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
     "JOIN ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = CASE WHEN PD.BANDA = 1 "
     "  THEN R.ID_ENDERECO_ALMOXARIFADO "
     "  ELSE COALESCE(R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ENDERECO_ALMOXARIFADO) END "
     "JOIN CAMARA CA ON CA.ID_CAMARA = EA.ID_CAMARA WHERE CA.TIPO_CAMARA = 'S'",
     1},
    {"exactly one internal-market habilitation of lot origin",
     "SELECT COUNT(*) FROM DESTINO_ABATE WHERE TIPO_DESTINO = 'P' AND MERCADO_INTERNO = 1", 1,
     true},
    {"production synthesis, defaults: today's boxes of the three piece types on deboning lines",
     "SELECT COUNT(*) FROM LOTE_ENTRADA L "
     "JOIN ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP "
     "  AND I.ID_TABELA_PCP = L.ID_TABELA_PCP "
     "JOIN TABELA_PCP TP ON TP.ID_TABELA_PCP = L.ID_TABELA_PCP "
     "JOIN LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO "
     "JOIN EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA "
     "JOIN PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
     "JOIN TIPO_CONSERVACAO T ON T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO "
     "JOIN GRUPO G ON G.ID_GRUPO = P.ID_GRUPO JOIN FAMILIA F ON F.ID_FAMILIA = G.ID_FAMILIA "
     "WHERE LP.TIPO_PROCESSO = 'D' AND L.DATA_PRODUCAO BETWEEN :TODAY AND :TODAY "
     "  AND F.REFERENCIA_RASTREABILIDADE IN (1, 2, 3) AND L.ESPECIE_MOVIMENTO <> 'DEV' "
     "  AND L.ID_ITEM_LOTE_DEVOLUCAO IS NULL AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL",
     1},
    {"production synthesis: inputs of today's orders reach lot, product, material, family and "
     "origin",
     "SELECT COUNT(*) FROM PESAGEM_DESOSSA PD "
     "JOIN LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
     "JOIN PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO "
     "JOIN MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
     "JOIN FAMILIA_MATERIA_PRIMA FMP ON FMP.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
     "JOIN ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
     "JOIN PROCEDENCIA PR ON PR.ID_PROCEDENCIA = OP.ID_PROCEDENCIA "
     "WHERE OP.ID_TABELA_PCP IN (SELECT ID_TABELA_PCP FROM LOTE_ENTRADA "
     "  WHERE DATA_PRODUCAO BETWEEN :TODAY AND :TODAY)",
     1},
    {"production synthesis: an order run today with weighings, planned items and no box",
     "SELECT COUNT(DISTINCT OP.ID_TABELA_PCP) FROM PESAGEM_DESOSSA PD "
     "JOIN ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
     "WHERE OP.DATA BETWEEN :TODAY AND :TODAY "
     "  AND NOT EXISTS (SELECT 1 FROM LOTE_ENTRADA LE WHERE LE.ID_TABELA_PCP = OP.ID_TABELA_PCP) "
     "  AND EXISTS (SELECT 1 FROM ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = OP.ID_TABELA_PCP)",
     1},
    {"production synthesis: items storing the code with the company",
     "SELECT COUNT(*) FROM ITEM_TABELA_PCP WHERE LENGTH(RASTREABILIDADE) = 14", 1},
    {"production synthesis: items storing the older code without the company",
     "SELECT COUNT(*) FROM ITEM_TABELA_PCP WHERE LENGTH(RASTREABILIDADE) = 12", 1},
    {"production synthesis: items storing no code",
     "SELECT COUNT(*) FROM ITEM_TABELA_PCP WHERE RASTREABILIDADE IS NULL", 1},
    {"shipping map: quarters of today's slaughter loaded today, through the box number",
     "SELECT COUNT(*) FROM PEDIDO P "
     "JOIN CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
     "JOIN ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
     "JOIN ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
     "JOIN PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO "
     "JOIN FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
     "JOIN FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA "
     "JOIN LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
     "JOIN LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
     "JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
     "JOIN CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
     "JOIN IDADE I ON I.ID_IDADE = CP.ID_IDADE "
     "JOIN QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = R.ID_QUALIDADE "
     "WHERE R.DATA_ABATE BETWEEN :TODAY AND :TODAY "
     "  AND IPL.DATA_MOVIMENTACAO BETWEEN :TODAY AND :TODAY_END "
     "  AND F.REFERENCIA_RASTREABILIDADE IN (1, 2, 3) AND LOQ.ID_ITEM_RECEPCAO_PRODUTO IS NULL",
     1},
    {"shipping map: received quarters of a slaughtered carcass, shipped",
     "SELECT COUNT(*) FROM ITEM_PEDIDO_LOTE IPL "
     "JOIN LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
     "JOIN LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
     "JOIN ITEM_RECEPCAO_PRODUTO IRP "
     "  ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LOQ.ID_ITEM_RECEPCAO_PRODUTO "
     "JOIN RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO",
     1},
    {"shipping map legend: shipped quarters of carcasses without weighing, age class or quality",
     "SELECT COUNT(*) FROM ITEM_PEDIDO_LOTE IPL "
     "JOIN LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
     "JOIN LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
     "LEFT JOIN CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
     "WHERE CP.ID_IDADE IS NULL OR R.ID_QUALIDADE IS NULL",
     1},
    {"shipping map: received quarters of each company's own carcasses, shipped under a receipt "
     "SIF that differs from the shipped lot's",
     "SELECT COUNT(DISTINCT R.CODIGO_EMPRESA) FROM ITEM_PEDIDO_LOTE IPL "
     "JOIN LOTE_ENTRADA LO ON LO.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
     "JOIN LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
     "JOIN ITEM_RECEPCAO_PRODUTO IRP "
     "  ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LOQ.ID_ITEM_RECEPCAO_PRODUTO "
     "JOIN PEDIDO P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
     "JOIN ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
     "  AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
     "WHERE IRP.SIF <> LO.CODIGO_SIF",
     2},
    {"shipping map: a received quarter whose receipt has no destination, shipped",
     "SELECT COUNT(*) FROM LOTE_ENTRADA LO "
     "JOIN LOTE_ENTRADA LOQ ON LOQ.NUMERO_CAIXA = LO.NUMERO_CAIXA "
     "JOIN ITEM_RECEPCAO_PRODUTO IRP "
     "  ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LOQ.ID_ITEM_RECEPCAO_PRODUTO "
     "JOIN RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO "
     "JOIN QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LOQ.ID_LOTE_ENTRADA "
     "WHERE LO.ID_ITEM_PEDIDO_LOTE IS NOT NULL AND RP.ID_DESTINO_ABATE IS NULL "
     "  AND Q.ID_REGISTRO_ABATE IS NOT NULL",
     1},
    {"shipping map: quarters shipped as a product of a family of piece type 0",
     "SELECT COUNT(*) FROM ITEM_PEDIDO_LOTE IPL "
     "JOIN PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO "
     "JOIN FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
     "JOIN FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA "
     "WHERE F.REFERENCIA_RASTREABILIDADE = 0",
     1},
    {"shipping map: orders whose invoices are all cancelled, and orders without one",
     "SELECT COUNT(*) FROM PEDIDO P "
     "WHERE NOT EXISTS (SELECT 1 FROM NOTA_FISCAL N WHERE N.SEQUENCIAL_PEDIDO = "
     "  P.SEQUENCIAL_PEDIDO AND N.CANCELADA = 0)",
     2},
    {"shipping map: an order with a cancelled invoice beside a valid one",
     "SELECT COUNT(*) FROM PEDIDO P "
     "WHERE EXISTS (SELECT 1 FROM NOTA_FISCAL N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
     "  AND N.CANCELADA = 1) "
     "  AND EXISTS (SELECT 1 FROM NOTA_FISCAL N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
     "  AND N.CANCELADA = 0)",
     1},
    {"production synthesis: orders with inputs and no output, on days and lines apart",
     "SELECT COUNT(DISTINCT TO_CHAR(OP.DATA, 'YYYYMMDD') || '-' || TO_CHAR(T.ID_LINHA_PRODUCAO)) "
     "FROM TABELA_PCP T JOIN ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP "
     "WHERE EXISTS (SELECT 1 FROM PESAGEM_DESOSSA PD WHERE PD.ID_ORDEM_PRODUCAO = "
     "  OP.ID_ORDEM_PRODUCAO) "
     "  AND NOT EXISTS (SELECT 1 FROM LOTE_ENTRADA L WHERE L.ID_TABELA_PCP = T.ID_TABELA_PCP)",
     6},
    {"production synthesis: an order whose lots fall on two production dates",
     "SELECT COUNT(*) FROM (SELECT L.ID_TABELA_PCP FROM LOTE_ENTRADA L "
     "WHERE L.ID_TABELA_PCP IS NOT NULL GROUP BY L.ID_TABELA_PCP "
     "HAVING COUNT(DISTINCT L.DATA_PRODUCAO) > 1) X",
     1},
    {"production synthesis: carcasses out of a chamber on side B only, and an item of no side",
     "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA_ITEM HI "
     "WHERE HI.BANDA IS NULL OR (HI.BANDA = 2 AND NOT EXISTS (SELECT 1 FROM "
     "  HISTORICO_ABERTURA_CAMARA_ITEM H1 WHERE H1.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE "
     "  AND H1.BANDA = 1))",
     2},
    {"production synthesis: produced lots of products without conservation, group or family",
     "SELECT COUNT(DISTINCT P.SEQUENCIAL_PRODUTO) FROM LOTE_ENTRADA L "
     "JOIN ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP "
     "JOIN PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
     "LEFT JOIN GRUPO G ON G.ID_GRUPO = P.ID_GRUPO "
     "WHERE P.ID_TIPO_CONSERVACAO IS NULL OR G.ID_GRUPO IS NULL OR G.ID_FAMILIA IS NULL",
     3},
    {"production synthesis: weighed lots with two quartering rows of slaughtered carcasses",
     "SELECT COUNT(*) FROM (SELECT Q.ID_LOTE_ENTRADA FROM QUARTEIO Q "
     "JOIN PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
     "WHERE Q.ID_REGISTRO_ABATE IS NOT NULL GROUP BY Q.ID_LOTE_ENTRADA "
     "HAVING COUNT(DISTINCT Q.ID_QUARTEIO) > 1) X",
     1},
    {"production synthesis: a produced item averaging more than 99.99 kg a piece",
     "SELECT COUNT(*) FROM (SELECT L.ID_ITEM_TABELA_PCP FROM LOTE_ENTRADA L "
     "WHERE L.ID_TABELA_PCP IS NOT NULL GROUP BY L.ID_ITEM_TABELA_PCP "
     "HAVING SUM(L.PESO) > 99.99 * SUM(L.QUANTIDADE)) X",
     1},
    {"recall trace: an animal with quarters deboned and quarters shipped whole",
     "SELECT COUNT(*) FROM REGISTRO_ABATE R "
     "WHERE EXISTS (SELECT 1 FROM QUARTEIO Q JOIN PESAGEM_DESOSSA PD "
     "  ON PD.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA WHERE Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) "
     "  AND EXISTS (SELECT 1 FROM QUARTEIO Q JOIN LOTE_ENTRADA LQ "
     "  ON LQ.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA JOIN LOTE_ENTRADA E "
     "  ON E.NUMERO_CAIXA = LQ.NUMERO_CAIXA AND E.ID_ITEM_PEDIDO_LOTE IS NOT NULL "
     "  WHERE Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE)",
     1},
    {"recall trace: a production order that mixes animals of two slaughter days",
     "SELECT COUNT(*) FROM (SELECT OP.ID_TABELA_PCP FROM PESAGEM_DESOSSA PD "
     "JOIN ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
     "JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
     "GROUP BY OP.ID_TABELA_PCP HAVING COUNT(DISTINCT R.DATA_ABATE) > 1) X",
     1},
    {"recall trace: a product lot shipped to two clients",
     "SELECT COUNT(*) FROM (SELECT L.ID_ITEM_TABELA_PCP, L.DATA_PRODUCAO FROM LOTE_ENTRADA L "
     "JOIN LOTE_ENTRADA E ON E.NUMERO_CAIXA = L.NUMERO_CAIXA "
     "JOIN ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = E.ID_ITEM_PEDIDO_LOTE "
     "JOIN ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
     "JOIN PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
     "WHERE L.ESPECIE_MOVIMENTO = 'PRO' GROUP BY L.ID_ITEM_TABELA_PCP, L.DATA_PRODUCAO "
     "HAVING COUNT(DISTINCT P.CODIGO_CLIENTE) > 1) X",
     1},
    {"recall trace: a quarter received from a partner, no animal of ours, deboned",
     "SELECT COUNT(*) FROM LOTE_ENTRADA L "
     "JOIN ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO "
     "JOIN PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
     "WHERE NOT EXISTS (SELECT 1 FROM QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
     "  AND Q.ID_REGISTRO_ABATE IS NOT NULL)",
     1},
};

// On the server every key, type and length is checked as each row goes in.
class DemoScreenDefaults : public ::testing::TestWithParam<std::tuple<TestEngine, QDate>> {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(std::get<0>(GetParam())); }
};

TEST_P(DemoScreenDefaults, FindRows) {
    const auto& [engine, today] = GetParam();
    auto& db = *generated(1, today, engine).db;
    for (const Finding& finding : kFindings) {
        const qint64 found = count(db, QString::fromUtf8(finding.sql), today);
        if (finding.exactly) {
            EXPECT_EQ(found, finding.atLeast) << finding.what;
        } else {
            EXPECT_GE(found, finding.atLeast) << finding.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EnginesAndDays, DemoScreenDefaults,
    ::testing::Combine(::testing::ValuesIn(testsupport::allEngines()),
                       ::testing::Values(kWednesday, kMonday)),
    [](const ::testing::TestParamInfo<std::tuple<TestEngine, QDate>>& param) {
        return testsupport::engineName({std::get<0>(param.param), param.index}) + "_" +
               std::get<1>(param.param).toString(QStringLiteral("yyyyMMdd")).toStdString();
    });

} // namespace
