#include "TestEngine.h"

#include <QRegularExpression>

namespace testsupport {

std::vector<TestEngine> allEngines() {
    return {TestEngine::Sqlite, TestEngine::Postgres};
}

std::string engineName(const ::testing::TestParamInfo<TestEngine>& info) {
    return info.param == TestEngine::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(TestEngine engine, std::ostream* os) {
    *os << (engine == TestEngine::Sqlite ? "Sqlite" : "Postgres");
}

QString postgresAdminConninfo() {
    return qEnvironmentVariable("KORVA_TEST_POSTGRES");
}

QString postgresReplicaConninfo() {
    return qEnvironmentVariable("KORVA_TEST_POSTGRES_REPLICA");
}

bool engineAvailable(TestEngine engine) {
    return engine == TestEngine::Sqlite || !postgresAdminConninfo().isEmpty();
}

QString engineDdl(TestEngine engine, QString ddl) {
    if (engine == TestEngine::Postgres) {
        ddl.replace(QRegularExpression(QStringLiteral("\\bNUMBER\\b")), QStringLiteral("NUMERIC"));
        ddl.replace(QRegularExpression(QStringLiteral("\\bVARCHAR2\\b")),
                    QStringLiteral("VARCHAR"));
        ddl.replace(QRegularExpression(QStringLiteral("\\bDATE\\b")),
                    QStringLiteral("TIMESTAMP(0)"));
        ddl.replace(QRegularExpression(QStringLiteral("\\bBLOB\\b")), QStringLiteral("BYTEA"));
    }
    return ddl;
}

} // namespace testsupport
