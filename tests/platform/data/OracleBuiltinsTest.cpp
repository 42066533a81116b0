#include "TempDatabase.h"

#include <gtest/gtest.h>

using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

struct BuiltinCase {
    const char* expression;
    const char* expected; // "<null>" for null
};

// The Oracle built-ins that query texts may use give Oracle's results on every engine.
const BuiltinCase kPortable[] = {
    {"TO_CHAR(D, 'DD/MM/YYYY')", "04/03/2026"},
    {"TO_CHAR(D, 'HH24:MI:SS')", "05:06:07"},
    {"TO_CHAR(D, 'DDMMYYYYHH24MISS')", "04032026050607"},
    {"TO_NUMBER(TO_CHAR(D, 'DDMMYYYYHH24MISS'))", "4032026050607"},
    {"TO_CHAR(TRUNC(D), 'DD/MM/YYYY HH24:MI:SS')", "04/03/2026 00:00:00"},
    {"TO_DATE('31/12/2026', 'DD/MM/YYYY')", "2026-12-31 00:00:00"},
    {"TO_CHAR(7, '0000')", " 0007"},
    {"TO_CHAR(N, 'fm90.90')", "12.50"},
    {"REPLACE(TO_CHAR(ROUND(2.675, 2), 'fm90.90'), '.', ',')", "2,68"},
    {"ROUND(-2.5)", "-3"},
    {"ROUND(N / 3, 2)", "4.17"},
    {"TRUNC(-2.7)", "-2"},
    {"TO_NUMBER(' 42 ')", "42"},
    {"NVL(N, 0)", "12.5"},
    {"NVL(E, 0)", "0"},
    {"SUBSTR(S, 0, 3)", "Açú"},
    {"SUBSTR(S, -3)", "car"},
    {"SUBSTR(S, 10)", "<null>"},
    {"UPPER(S)", "AÇÚCAR"},
    {"LOWER('ÇÃO')", "ção"},
    {"TRIM('  a b  ')", "a b"},
    {"TRIM('   ')", "<null>"},
    {"LPAD('7', 3, '0')", "007"},
    {"LPAD('12345', 3)", "123"},
    {"'(' || 5 || ') ' || 'x'", "(5) x"},
    {"COALESCE(TO_CHAR(E), '') || '-'", "-"},
};

// What only the embedded engine offers beyond the portable subset, as Oracle does.
const BuiltinCase kEmbeddedOnly[] = {
    {"TO_CHAR(0.5)", ".5"},
    {"TO_CHAR(D)", "04/03/2026"},
    {"NVL(NULL, 3)", "3"},
    {"SUBSTR(S, 2, 0)", "<null>"},
    {"REPLACE('a.b.c', '.')", "abc"},
    {"REPLACE('abc', NULL, 'x')", "abc"},
};

class OracleBuiltins : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::Empty);
        db->exec(
            {testsupport::engineDdl(
                 GetParam(), QStringLiteral("CREATE TABLE T (D DATE, N NUMBER(10,3), E NUMBER(5), "
                                            "S VARCHAR2(20))")),
             QStringLiteral("INSERT INTO T VALUES (TO_DATE('04/03/2026 05:06:07', "
                            "'DD/MM/YYYY HH24:MI:SS'), 12.5, NULL, 'Açúcar')")});
    }

    void check(const BuiltinCase& c) {
        const auto result =
            db->select(QStringLiteral("SELECT %1 R FROM T").arg(QString::fromUtf8(c.expression)));
        const auto& v = result.value(0, 0);
        EXPECT_EQ(v.isNull() ? std::string("<null>") : v.toString().toStdString(), c.expected)
            << c.expression;
    }

    std::unique_ptr<TempDatabase> db;
};

TEST_P(OracleBuiltins, ThePortableOnesGiveOraclesResult) {
    for (const BuiltinCase& c : kPortable) {
        check(c);
    }
}

TEST_P(OracleBuiltins, TheEmbeddedEngineGoesFurther) {
    if (GetParam() != TestEngine::Sqlite) {
        GTEST_SKIP() << "outside the portable subset";
    }
    for (const BuiltinCase& c : kEmbeddedOnly) {
        check(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OracleBuiltins, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
