#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/SqlTokenizer.h"

#include <gtest/gtest.h>

using platform::data::DatabaseError;
using platform::data::ParameterType;
using platform::data::Query;

namespace {

QStringList parameterNames(const Query& query) {
    QStringList names;
    for (const auto& p : query.params()) {
        names << p.name();
    }
    return names;
}

struct ParameterCase {
    const char* sql;
    QStringList expected;
};

class ParameterParsing : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterParsing, FindsNamesOutsideStringsCommentsAndCasts) {
    Query query;
    query.setSql(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(parameterNames(query), GetParam().expected) << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterParsing,
    ::testing::Values(ParameterCase{"SELECT * FROM T WHERE A = :a AND B = :B", {"a", "B"}},
                      ParameterCase{"WHERE X = :Id OR Y = :ID OR Z = :id", {"Id"}},
                      ParameterCase{"WHERE A = ':nao' AND B = :sim", {"sim"}},
                      ParameterCase{"WHERE A = 'it''s :nao' AND B = :sim", {"sim"}},
                      ParameterCase{"SELECT \":nao\" FROM T WHERE B = :sim", {"sim"}},
                      ParameterCase{"SELECT 1 -- :nao\nFROM T WHERE B = :sim", {"sim"}},
                      ParameterCase{"SELECT /* :nao \n :nao2 */ 1 FROM T WHERE B = :sim", {"sim"}},
                      ParameterCase{"SELECT x::int, y::text FROM T WHERE z = :sim", {"sim"}},
                      ParameterCase{"SELECT * FROM T WHERE K = :1", {"1"}},
                      ParameterCase{"WHERE A BETWEEN :DATA_ABATE AND :DATA_ABATE_FINAL",
                                    {"DATA_ABATE", "DATA_ABATE_FINAL"}},
                      ParameterCase{"SELECT '12:30' FROM DUAL", {}},
                      ParameterCase{"BEGIN X := :valor; END;", {"valor"}},
                      ParameterCase{"WHERE A = :p\nAND B = :q", {"p", "q"}}));

TEST(QueryText, ChangingALineClosesAndRebuildsTheParametersKeepingBoundValues) {
    Query query;
    query.setSql(
        QStringList{QStringLiteral("SELECT * FROM T WHERE A = :a"), QStringLiteral("/*FILTRO*/")});
    query.paramByName(QStringLiteral("A")).setAsInteger(7);
    query.setSqlLine(1, QStringLiteral("AND B = :b"));
    ASSERT_EQ(parameterNames(query), (QStringList{"a", "b"}));
    EXPECT_EQ(query.paramByName(QStringLiteral("a")).value().toInt64(), 7);
    EXPECT_FALSE(query.paramByName(QStringLiteral("b")).isBound());
    EXPECT_EQ(query.sql().size(), 2);
}

TEST(QueryText, CrLfAndCrSplitIntoLines) {
    Query query;
    query.setSql(QStringLiteral("SELECT 1\r\nFROM DUAL\rWHERE 1 = 1\nAND 2 = 2"));
    EXPECT_EQ(query.sql().size(), 4);
}

TEST(QueryText, AskingForAParameterTheTextDoesNotHaveFails) {
    Query query;
    query.setSql(QStringLiteral("SELECT :a FROM DUAL"));
    EXPECT_THROW(query.paramByName(QStringLiteral("b")), DatabaseError);
}

TEST(Parameters, EachSetterGivesItsType) {
    Query query;
    query.setSql(QStringLiteral("SELECT :f, :i, :d, :dt, :t, :n, :v FROM DUAL"));
    auto& p = query.params();
    p.byName(QStringLiteral("f")).setAsFloat(1.5);
    p.byName(QStringLiteral("i")).setAsInteger(2);
    p.byName(QStringLiteral("d")).setAsDate(QDate(2026, 1, 2));
    p.byName(QStringLiteral("dt")).setAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    p.byName(QStringLiteral("t")).setAsString(QStringLiteral("x"));
    p.byName(QStringLiteral("n")).setNull();
    p.byName(QStringLiteral("v")).setValue(platform::data::Value::int16(3));
    const std::vector<ParameterType> expected = {ParameterType::Float,  ParameterType::Integer,
                                                 ParameterType::Date,   ParameterType::DateTime,
                                                 ParameterType::Text,   ParameterType::Text,
                                                 ParameterType::Integer};
    for (qsizetype i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p.at(i).type(), expected[static_cast<std::size_t>(i)])
            << p.at(i).name().toStdString();
    }
    EXPECT_TRUE(p.byName(QStringLiteral("n")).isBound());
    EXPECT_TRUE(p.byName(QStringLiteral("n")).value().isNull());
}

TEST(Tokenizer, JoiningTheTokensGivesTheTextBack) {
    const QString sql = QStringLiteral(
        "SELECT 'a''b' \"X\"\"Y\" -- c\n/* d */ :p, x::int || 'é' FROM DUAL WHERE a <> .5 /* open");
    EXPECT_EQ(platform::data::joinTokens(platform::data::tokenizeSql(sql)), sql);
}

} // namespace
