// How fast the data layer reads a large result into memory, per engine: the shape of a
// report's main query over a year of deboning weighings. Run with KORVA_TEST_POSTGRES set (as
// scripts/test sets it) to include the server.
#include "TempDatabase.h"

#include <benchmark/benchmark.h>

namespace {

using platform::data::BoundParameter;
using platform::data::ParameterType;
using platform::data::Query;
using platform::data::Value;
using testsupport::TempDatabase;
using testsupport::TestEngine;

std::unique_ptr<TempDatabase> weighings(TestEngine engine, int rows) {
    auto db = std::make_unique<TempDatabase>(engine, TempDatabase::Content::Empty);
    db->exec({testsupport::engineDdl(
        engine,
        QStringLiteral(
            "CREATE TABLE PESAGEM (ID NUMBER(10) PRIMARY KEY, OP NUMBER(10), BANDA NUMBER(1), "
            "PESO NUMBER(12,3), DATA_MOVIMENTO DATE, DESCRICAO VARCHAR2(40))"))});
    const auto& dialect = db->connection().dialect();
    QStringList placeholders;
    for (int i = 1; i <= 6; ++i) {
        placeholders << dialect.placeholder(i);
    }
    std::vector<std::vector<BoundParameter>> batch;
    const QDateTime start(QDate(2026, 1, 1), QTime(6, 0));
    for (int i = 0; i < rows; ++i) {
        batch.push_back(
            {{ParameterType::Integer, Value::int64(i + 1)},
             {ParameterType::Integer, Value::int64(i / 400)},
             {ParameterType::Integer, Value::int64(i % 2 + 1)},
             {ParameterType::Float, Value::float64(40.0 + (i % 700) / 10.0)},
             {ParameterType::DateTime, Value::dateTime(start.addSecs(i * 90))},
             {ParameterType::Text,
              Value::text(i % 3 == 0 ? QStringLiteral("TRASEIRO") : QStringLiteral("DIANTEIRO"))}});
    }
    db->connection().engine().executeBatch(QStringLiteral("INSERT INTO PESAGEM VALUES (%1)")
                                               .arg(placeholders.join(QStringLiteral(", "))),
                                           batch);
    return db;
}

void readWholeResult(benchmark::State& state, TestEngine engine) {
    if (!testsupport::engineAvailable(engine)) {
        state.SkipWithError("sem servidor PostgreSQL (defina KORVA_TEST_POSTGRES)");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    auto db = weighings(engine, rows);
    for (auto _ : state) {
        Query query(&db->connection());
        query.setSql(
            QStringLiteral("SELECT ID, OP, BANDA, PESO, DATA_MOVIMENTO, DESCRICAO, "
                           "TO_CHAR(DATA_MOVIMENTO, 'HH24:MI:SS') HORARIO FROM PESAGEM "
                           "WHERE DATA_MOVIMENTO BETWEEN :inicio AND :fim ORDER BY OP, ID"));
        query.paramByName(QStringLiteral("inicio")).setAsDate(QDate(2025, 1, 1));
        query.paramByName(QStringLiteral("fim")).setAsDate(QDate(2027, 1, 1));
        query.open();
        benchmark::DoNotOptimize(query.result().recordCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void loadRows(benchmark::State& state, TestEngine engine) {
    if (!testsupport::engineAvailable(engine)) {
        state.SkipWithError("sem servidor PostgreSQL (defina KORVA_TEST_POSTGRES)");
        return;
    }
    for (auto _ : state) {
        auto db = weighings(engine, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(db.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(readWholeResult, sqlite, TestEngine::Sqlite)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWholeResult, postgres, TestEngine::Postgres)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadRows, sqlite, TestEngine::Sqlite)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(loadRows, postgres, TestEngine::Postgres)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
