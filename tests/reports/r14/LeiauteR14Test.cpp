// The printed form of the quarters shipping map over a few hand-made rows: where a shipping
// date starts a page, what the group boxes count, and the grid under the invoice's headings.
#include "LeiauteR14.h"

#include "ConferePaginas.h"
#include "PaginasModelo.h"
#include "platform/report/ReportGenerator.h"

#include <gtest/gtest.h>

using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;
using namespace platform::report;
using testsupport::textosIguais;

namespace {

struct Linha {
    const char* grupo;
    QDate saida;
    int pedido;
    const char* nota;
    const char* produto;
    int sequencia;
    double peso;
};

DataSet quartos(const std::vector<Linha>& linhas) {
    std::vector<platform::data::Field> campos;
    for (const char* nome :
         {"GRUPO",           "DATA_SAIDA", "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO",
          "NOTA_SAIDA",      "CLIENTE",    "CODIGO_PRODUTO",    "DESCRICAO_PRODUTO",
          "SEQUENCIA_ABATE", "SEQUENCIA",  "DATA_ABATE",        "NUMERO_DIA",
          "HABILITACAO",     "CODIGO_SIF", "CRONOLOGIA",        "QUALIDADE",
          "RASTREABILIDADE", "PESO",       "LINHA_PRODUCAO",    "SIF",
          "USUARIO"}) {
        const QString campo = QString::fromLatin1(nome);
        campos.push_back({campo, campo.startsWith(QLatin1String("DATA_")) ? FieldType::DateTime
                                 : campo == QLatin1String("PESO")         ? FieldType::Float64
                                 : campo.startsWith(QLatin1String("SEQUENCIA_")) ||
                                         campo.endsWith(QLatin1String("PEDIDO"))
                                     ? FieldType::Int32
                                     : FieldType::Text});
    }
    std::vector<Value> celulas;
    for (const Linha& l : linhas) {
        for (const Value& v : {Value::text(QString::fromUtf8(l.grupo)),
                               Value::date(l.saida),
                               Value::int32(l.pedido),
                               Value::int32(l.pedido + 500),
                               Value::text(QString::fromLatin1(l.nota)),
                               Value::text(QStringLiteral("50 - ACOUGUE")),
                               Value::text(QString::fromLatin1(l.produto)),
                               Value::text(QStringLiteral("TRASEIRO")),
                               Value::int32(l.sequencia),
                               Value::text(QStringLiteral("%1-A").arg(l.sequencia)),
                               Value::date(QDate(2026, 12, 1)),
                               Value::text(QStringLiteral("105000000000123")),
                               Value::text(QStringLiteral("UE")),
                               Value::text(QStringLiteral("1234")),
                               Value::text(QStringLiteral("24 a 36 Meses ")),
                               Value::text(QStringLiteral("BOA")),
                               Value::text(QStringLiteral("1234-01/12/2026-ØØ-Ø-Ø")),
                               Value::float64(l.peso),
                               Value::text(QStringLiteral("(1) ABATE")),
                               Value::text(QStringLiteral("SIF 1234")),
                               Value::text(QStringLiteral("operador"))}) {
            celulas.push_back(v);
        }
    }
    return DataSet(std::move(campos), std::move(celulas));
}

DataSet legendaVazia() {
    return DataSet({{QStringLiteral("DESCRICAO_DESTINO"), FieldType::Text}}, {});
}

std::vector<Page> gera(LeiauteR14& leiaute) {
    leiaute.ppRelatorio.printedAt = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    leiaute.ppSubReport1().visible = false; // the window shows the legend only with rows
    return testsupport::geraPaginas(leiaute.ppRelatorio);
}

// Two shipping dates; on the first, two orders share the invoice text "" (none issued) and a
// second product; the second date has a forequarter group too.
const std::vector<Linha> kEmbarques{
    {"Traseiro", QDate(2026, 12, 10), 1, "7001", "1001", 5, 100.5},
    {"Traseiro", QDate(2026, 12, 10), 1, "7001", "1001", 6, 99.25},
    {"Traseiro", QDate(2026, 12, 10), 1, "7001", "1002", 7, 50},
    {"Traseiro", QDate(2026, 12, 10), 2, "", "1001", 8, 80},
    {"Traseiro", QDate(2026, 12, 10), 3, "", "1001", 9, 81},
    {"Traseiro", QDate(2026, 12, 11), 4, "7004", "1001", 10, 82},
};

// The page on which each text stands.
std::vector<std::size_t> paginasDe(const std::vector<Page>& paginas, const QString& texto) {
    std::vector<std::size_t> onde;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        for (const PageItem& item : paginas[p].items) {
            if (item.text == texto) {
                onde.push_back(p);
            }
        }
    }
    return onde;
}

TEST(LeiauteR14, EachShippingDateStartsANewPage) {
    DataSet dados = quartos(kEmbarques);
    DataSet legenda = legendaVazia();
    LeiauteR14 leiaute(&dados, &legenda);
    const std::vector<Page> paginas = gera(leiaute);
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(paginasDe(paginas, QStringLiteral("Data Expedição:")),
              (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(paginasDe(paginas, QStringLiteral("Total Geral")), (std::vector<std::size_t>{1}));
    EXPECT_EQ(paginasDe(paginas, QStringLiteral("Mapeamento Expedição Quartos")),
              (std::vector<std::size_t>{0, 1}));
}

// Every box counts the quarters of its group, restarting with it; orders 2 and 3 share an
// empty invoice text and still get an invoice box each. No weight prints anywhere.
TEST(LeiauteR14, TheGroupBoxesCountQuartersNeverWeight) {
    DataSet dados = quartos(kEmbarques);
    DataSet legenda = legendaVazia();
    LeiauteR14 leiaute(&dados, &legenda);
    const std::vector<Page> paginas = gera(leiaute);

    // Each total line as "caption count".
    auto totais = [&](const char* rotulo) {
        QStringList achados;
        for (const Page& pagina : paginas) {
            for (std::size_t i = 0; i < pagina.items.size(); ++i) {
                if (pagina.items[i].text == QString::fromUtf8(rotulo)) {
                    const PageItem& contagem = pagina.items[i + 1];
                    EXPECT_EQ(pagina.items[i + 2].text, QStringLiteral("Peças"));
                    achados << contagem.text;
                }
            }
        }
        return achados;
    };
    EXPECT_EQ(totais("Total Produto"), QStringList({"2", "1", "1", "1", "1"}));
    EXPECT_EQ(totais("Total NF"), QStringList({"3", "1", "1", "1"}));
    EXPECT_EQ(totais("Total Data"), QStringList({"5", "1"}));
    EXPECT_EQ(totais("Total Família"), QStringList({"6"}));
    EXPECT_EQ(totais("Total Geral"), QStringList({"6"}));
    EXPECT_EQ(textosIguais(paginas, QStringLiteral("NF:")).size(), 4u);
    for (const char* peso : {"100,5", "100.5", "100,500", "99,25", "412,75"}) {
        EXPECT_TRUE(textosIguais(paginas, QString::fromLatin1(peso)).empty()) << peso;
    }
}

// Under each invoice bar, the seven headings over the columns their values print in.
TEST(LeiauteR14, TheDetailPrintsUnderItsHeadings) {
    DataSet dados = quartos({kEmbarques.front()});
    DataSet legenda = legendaVazia();
    LeiauteR14 leiaute(&dados, &legenda);
    const std::vector<Page> paginas = gera(leiaute);
    const std::pair<const char*, const char*> colunas[] = {
        {"Data Abate", "01/12/2026"}, {"Sequência", "5-A"},   {"SISBOV", "105000000000123"},
        {"Habilitação", "UE"},        {"SIF Origem", "1234"}, {"Cronologia", "24 a 36 Meses "},
        {"Qualidade", "BOA"},
    };
    for (const auto& [titulo, valor] : colunas) {
        const auto cabecalho = textosIguais(paginas, QString::fromUtf8(titulo));
        const auto texto = textosIguais(paginas, QString::fromUtf8(valor));
        ASSERT_EQ(cabecalho.size(), 1u) << titulo;
        ASSERT_EQ(texto.size(), 1u) << valor;
        EXPECT_DOUBLE_EQ(cabecalho.front()->box.x, texto.front()->box.x) << titulo;
        EXPECT_GT(texto.front()->box.y, cabecalho.front()->box.y) << titulo;
    }
}

} // namespace
