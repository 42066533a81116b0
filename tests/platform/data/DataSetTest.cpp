#include "platform/data/DataSet.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/DatabaseError.h"

#include <QLocale>
#include <gtest/gtest.h>

using platform::data::DataSet;
using platform::data::DataSetModel;
using platform::data::Field;
using platform::data::FieldType;
using platform::data::Value;

namespace {

DataSet sample() {
    std::vector<Field> fields = {{QStringLiteral("SEL"), FieldType::Int32},
                                 {QStringLiteral("Código"), FieldType::Int32},
                                 {QStringLiteral("Descrição"), FieldType::Text}};
    std::vector<Value> cells = {
        Value::int32(0), Value::int32(10), Value::text(QStringLiteral("Traseiro")),
        Value::int32(0), Value::int32(20), Value::text(QStringLiteral("Dianteiro")),
        Value::int32(0), Value::int32(30), Value::text(QStringLiteral("Ponta de agulha")),
    };
    return DataSet(std::move(fields), std::move(cells));
}

TEST(DataSetCursor, WalksForwardAndStopsPastTheLastRow) {
    DataSet data = sample();
    QStringList seen;
    for (data.first(); !data.eof(); data.next()) {
        seen << data.fieldValue(QStringLiteral("descrição")).toString();
    }
    EXPECT_EQ(seen, (QStringList{"Traseiro", "Dianteiro", "Ponta de agulha"}));
    EXPECT_EQ(data.recNo(), 3);
    data.first();
    EXPECT_EQ(data.recNo(), 1);
    EXPECT_FALSE(data.eof());
}

TEST(DataSetCursor, AnEmptySetIsAtEofWithRecordZeroAndNullValues) {
    DataSet data({{QStringLiteral("A"), FieldType::Int32}}, {});
    EXPECT_TRUE(data.eof());
    EXPECT_EQ(data.recNo(), 0);
    EXPECT_TRUE(data.fieldValue(QStringLiteral("A")).isNull());
    EXPECT_THROW(data.fieldValue(QStringLiteral("B")), platform::data::DatabaseError);
}

TEST(DataSetLocate, FindsByValueOrPrefixAndStaysPutWhenNothingMatches) {
    DataSet data = sample();
    EXPECT_TRUE(data.locate(QStringLiteral("Código"), Value::float64(20)));
    EXPECT_EQ(data.recNo(), 2);
    EXPECT_FALSE(data.locate(QStringLiteral("Descrição"), Value::text(QStringLiteral("ponta"))));
    EXPECT_EQ(data.recNo(), 2);
    EXPECT_TRUE(data.locate(QStringLiteral("Descrição"), Value::text(QStringLiteral("ponta")),
                            {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(data.recNo(), 3);
}

TEST(DataSetModelAdaptor, ShowsTheCheckColumnAndEditsItLocally) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    DataSet data = sample();
    DataSetModel model;
    model.setDataSet(&data);
    model.setCheckColumn(0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    const QModelIndex check = model.index(1, 0);
    EXPECT_TRUE(model.flags(check) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(1, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(check, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(data.value(1, 0).toInt64(), 1);
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(DataSetModel::displayText(Value::float64(1.5)), QStringLiteral("1,5"));
    EXPECT_EQ(DataSetModel::displayText(Value::dateTime(QDateTime(QDate(2026, 3, 4), QTime(0, 0)))),
              QStringLiteral("04/03/2026"));
}

} // namespace
