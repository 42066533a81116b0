// The CSV the tool writes, read back by an RFC 4180 reader: every field as it was, in its
// record and column.
#include "CsvWriter.h"

#include "LeitorCsv.h"

#include <QTextStream>
#include <gtest/gtest.h>

using platform::data::DataSet;
using platform::data::Field;
using platform::data::FieldType;
using platform::data::Value;
using testsupport::leCsv;

namespace {

TEST(CsvWriter, EveryFieldReadsBackAsWritten) {
    const QString textos[] = {
        QString(),
        QStringLiteral("simples"),
        QStringLiteral("com, vírgula"),
        QStringLiteral("\"entre aspas\""),
        QStringLiteral("aspas \" no meio"),
        QStringLiteral("\""),
        QStringLiteral("linha\nnova"),
        QStringLiteral("retorno\rsó"),
        QStringLiteral("fim\r\n"),
        QStringLiteral(" espaços "),
        QStringLiteral(",\"\n\r,"),
        QStringLiteral("ação — 漢字"),
    };
    // A column per text, named by it; a row of the texts, one of nulls and numbers.
    std::vector<Field> campos;
    std::vector<Value> celulas;
    for (const QString& texto : textos) {
        campos.push_back({texto, FieldType::Text});
        celulas.push_back(Value::text(texto));
    }
    for (std::size_t i = 0; i < campos.size(); ++i) {
        celulas.push_back(i % 2 == 0 ? Value() : Value::float64(-1234.5 * double(i)));
    }
    const DataSet dados(campos, celulas);

    QString saida;
    QTextStream fluxo(&saida);
    cli::writeCsv(dados, fluxo);
    const auto lido = leCsv(saida);
    ASSERT_TRUE(lido.has_value()) << saida.toStdString();
    ASSERT_EQ(lido->size(), 3u) << saida.toStdString();
    for (int c = 0; c < dados.fieldCount(); ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ((*lido)[0].size(), dados.fieldCount());
        EXPECT_EQ((*lido)[0][c], dados.field(c).name);
        for (qsizetype r = 0; r < dados.recordCount(); ++r) {
            ASSERT_EQ((*lido)[r + 1].size(), dados.fieldCount());
            EXPECT_EQ((*lido)[r + 1][c], dados.value(r, c).toString());
        }
    }
}

// The reader refuses what is not RFC 4180, so that the writer's test cannot pass by a reader
// that takes anything.
TEST(LeitorCsv, ReadsRfc4180AndRefusesTheRest) {
    struct Caso {
        const char* texto;
        std::optional<std::vector<QStringList>> registros;
    };
    using Registros = std::vector<QStringList>;
    const Caso casos[] = {
        {"", Registros{}},
        {"a,b\n", Registros{{"a", "b"}}},
        {"a,\n\n,b", Registros{{"a", ""}, {""}, {"", "b"}}},
        {"\"a,\"\"b\"\"\n\",c\n", Registros{{"a,\"b\"\n", "c"}}},
        {"a,", Registros{{"a", ""}}},
        {"\"aberto", std::nullopt},
        {"a\"b", std::nullopt},
        {"\"a\"b", std::nullopt},
        {"a\rb", std::nullopt},
        {"a\r\n", std::nullopt},
    };
    for (const Caso& caso : casos) {
        const auto lido = leCsv(QString::fromUtf8(caso.texto));
        EXPECT_EQ(lido, caso.registros) << caso.texto;
    }
}

} // namespace
