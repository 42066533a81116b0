#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

// The engines a test runs on. The server tests need a PostgreSQL cluster whose superuser
// connection string is in KORVA_TEST_POSTGRES (scripts/test starts one and sets it).
enum class TestEngine { Sqlite, Postgres };

std::vector<TestEngine> allEngines();
void PrintTo(TestEngine engine, std::ostream* os);
std::string engineName(const ::testing::TestParamInfo<TestEngine>& info);
QString postgresAdminConninfo();
// The superuser's connection string on the cluster's streaming replica; empty when none.
QString postgresReplicaConninfo();
bool engineAvailable(TestEngine engine);

// A DDL text in Oracle's types, in the engine's own (NUMBER, VARCHAR2, DATE, BLOB).
QString engineDdl(TestEngine engine, QString ddl);

} // namespace testsupport

// Skips the current test, saying how to run it, when its engine is not available here.
#define KORVA_REQUIRE_ENGINE(engine)                                                               \
    do {                                                                                           \
        if (!::testsupport::engineAvailable(engine)) {                                             \
            GTEST_SKIP() << "sem servidor PostgreSQL: rode scripts/test, ou defina "               \
                            "KORVA_TEST_POSTGRES com a conexão de um superusuário";                \
        }                                                                                          \
    } while (false)
