#include "TempDatabase.h"

#include <gtest/gtest.h>

using testsupport::TempDatabase;

namespace {

struct BuiltinCase {
    const char* expression;
    const char* expected; // "<null>" for null
};

std::ostream& operator<<(std::ostream& os, const BuiltinCase& c) {
    return os << c.expression;
}

class OracleBuiltins : public ::testing::TestWithParam<BuiltinCase> {
protected:
    static TempDatabase* db;
    static void SetUpTestSuite() {
        db = new TempDatabase;
        db->exec({QStringLiteral("CREATE TABLE T (D DATE, N NUMBER(10,3), S VARCHAR2(20))"),
                  QStringLiteral("INSERT INTO T VALUES ('2026-03-04 05:06:07', 12.5, 'Açúcar')")});
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
};

TempDatabase* OracleBuiltins::db = nullptr;

TEST_P(OracleBuiltins, GiveOraclesResult) {
    const auto result = db->select(
        QStringLiteral("SELECT %1 R FROM T").arg(QString::fromUtf8(GetParam().expression)));
    const auto& v = result.value(0, 0);
    EXPECT_EQ(v.isNull() ? std::string("<null>") : v.toString().toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, OracleBuiltins,
    ::testing::Values(BuiltinCase{"TO_CHAR(D, 'DD/MM/YYYY')", "04/03/2026"},
                      BuiltinCase{"TO_CHAR(D, 'HH24:MI:SS')", "05:06:07"},
                      BuiltinCase{"TO_CHAR(D, 'DDMMYYYYHH24MISS')", "04032026050607"},
                      BuiltinCase{"TO_NUMBER(TO_CHAR(D, 'DDMMYYYYHH24MISS'))", "4032026050607"},
                      BuiltinCase{"TO_CHAR(TRUNC(D), 'DD/MM/YYYY HH24:MI:SS')",
                                  "04/03/2026 00:00:00"},
                      BuiltinCase{"TO_DATE('31/12/2026', 'DD/MM/YYYY')", "2026-12-31 00:00:00"},
                      BuiltinCase{"TO_CHAR(D)", "04/03/2026"},
                      BuiltinCase{"TO_CHAR(NULL, 'DD/MM/YYYY')", "<null>"}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, OracleBuiltins,
    ::testing::Values(BuiltinCase{"TO_CHAR(7, '0000')", " 0007"},
                      BuiltinCase{"TO_CHAR(N, 'fm90.90')", "12.50"},
                      BuiltinCase{"REPLACE(TO_CHAR(ROUND(2.675, 2), 'fm90.90'), '.', ',')", "2,68"},
                      BuiltinCase{"TO_CHAR(0.5)", ".5"}, BuiltinCase{"ROUND(-2.5)", "-3"},
                      BuiltinCase{"ROUND(N / 3, 2)", "4.17"}, BuiltinCase{"TRUNC(-2.7)", "-2"},
                      BuiltinCase{"TO_NUMBER(' 42 ')", "42"}, BuiltinCase{"NVL(NULL, 3)", "3"},
                      BuiltinCase{"NVL(N, 0)", "12.5"}));

INSTANTIATE_TEST_SUITE_P(
    Texts, OracleBuiltins,
    ::testing::Values(
        BuiltinCase{"SUBSTR(S, 0, 3)", "Açú"}, BuiltinCase{"SUBSTR(S, -3)", "car"},
        BuiltinCase{"SUBSTR(S, 10)", "<null>"}, BuiltinCase{"SUBSTR(S, 2, 0)", "<null>"},
        BuiltinCase{"UPPER(S)", "AÇÚCAR"}, BuiltinCase{"LOWER('ÇÃO')", "ção"},
        BuiltinCase{"TRIM('  a b  ')", "a b"}, BuiltinCase{"TRIM('   ')", "<null>"},
        BuiltinCase{"REPLACE('a.b.c', '.')", "abc"},
        BuiltinCase{"REPLACE('abc', NULL, 'x')", "abc"}, BuiltinCase{"LPAD('7', 3, '0')", "007"},
        BuiltinCase{"LPAD('12345', 3)", "123"}, BuiltinCase{"'(' || 5 || ') ' || 'x'", "(5) x"}));

} // namespace
