// The printed form of the deboned quarters map over a few hand-made rows: where the columns
// stand in each layout, what the totals and groups print, and which items the boxes hide.
#include "LeiauteR13.h"

#include "ConferePaginas.h"
#include "PaginasModelo.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>
#include <optional>

using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;
using namespace platform::report;
using testsupport::textosIguais;

namespace {

constexpr double kMargem = 6.35;

struct Linha {
    QDate entrada;
    const char* descricao;
    int op;
    double peso;
    const char* status;
};

DataSet quartos(const std::vector<Linha>& linhas,
               const QString& linhaProducao = QStringLiteral("Linha 1")) {
    std::vector<platform::data::Field> campos;
    for (const char* nome :
         {"DATA_ENTRADA", "OP_DESCRICAO", "OP", "CODIGO_SIF", "SEQUENCIA_ABATE", "PESO", "CAMARA",
          "LOTE", "BANDA", "NUMERO_DIA", "HORARIO_DESOSSA", "DESTINO", "STATUS", "LINHA_PRODUCAO",
          "LINHA_PRODUCAO_OP", "SIF", "USUARIO"}) {
        const QString campo = QString::fromLatin1(nome);
        campos.push_back({campo, campo == QLatin1String("DATA_ENTRADA") ? FieldType::DateTime
                                 : campo == QLatin1String("PESO")       ? FieldType::Float64
                                 : campo == QLatin1String("OP")         ? FieldType::Int32
                                                                        : FieldType::Text});
    }
    std::vector<Value> celulas;
    int sequencia = 0;
    for (const Linha& l : linhas) {
        ++sequencia;
        for (const Value& v :
             {Value::date(l.entrada), Value::text(QString::fromUtf8(l.descricao)),
              Value::int32(l.op), Value::text(QStringLiteral("1234")),
              Value::text(QString::number(sequencia)), Value::float64(l.peso),
              Value::text(QStringLiteral("C1")), Value::text(QStringLiteral("7")),
              Value::text(QStringLiteral("A")), Value::text(QStringLiteral("105000123456789")),
              Value::text(QStringLiteral("08:15")), Value::text(QStringLiteral("UE")),
              Value::text(QString::fromUtf8(l.status)), Value::text(linhaProducao),
              Value::text(QStringLiteral("Linha 1")), Value::text(QStringLiteral("SIF 1234")),
              Value::text(QStringLiteral("operador"))}) {
            celulas.push_back(v);
        }
    }
    return DataSet(std::move(campos), std::move(celulas));
}

DataSet legendaVazia() {
    return DataSet({{QStringLiteral("DESCRICAO_DESTINO"), FieldType::Text}}, {});
}

std::vector<Page> gera(LeiauteR13& leiaute) {
    return testsupport::geraPaginas(leiaute.ppRelatorio);
}

const std::vector<Linha> kDuasOrdens{
    {QDate(2026, 12, 14), "OP 10 - Abate 13/12/2026", 10, 100.5, "UE"},
    {QDate(2026, 12, 14), "OP 10 - Abate 13/12/2026", 10, 99.25, "UE"},
    {QDate(2026, 12, 14), "OP 10 - Abate 14/12/2026", 10, 50, "Chile"},
    {QDate(2026, 12, 15), "OP 11 - Abate 14/12/2026", 11, 80, "UE"},
};

TEST(LeiauteR13, EachLayoutPlacesTheColumnsAfterSisbovAndItsRules) {
    struct Caso {
        bool peso, horario;
        double habilitacao, conforme, larguraConforme;
        std::optional<double> reguaSif, reguaHorario;
        double reguaHabilitacao;
    };
    const Caso casos[] = {
        {true, true, 127.53, 146.05, 51.33, 97.90, 106.36, 127.79},
        {true, false, 106.33, 124.32, 73.06, 97.90, std::nullopt, 106.36},
        {false, true, 105.80, 124.32, 73.06, std::nullopt, 84.65, 105.83},
        {false, false, 84.60, 103.12, 94.26, std::nullopt, std::nullopt, 84.65},
    };
    DataSet dados = quartos(kDuasOrdens);
    DataSet legenda = legendaVazia();
    LeiauteR13 leiaute(&dados, &legenda);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "peso " << c.peso << " horario " << c.horario);
        leiaute.AjustaLayout(c.peso, c.horario);
        EXPECT_DOUBLE_EQ(leiaute.item(QStringLiteral("molduraHabilitacao")).box.x, c.habilitacao);
        const ReportItem& conforme = leiaute.item(QStringLiteral("molduraConforme"));
        EXPECT_DOUBLE_EQ(conforme.box.x, c.conforme);
        EXPECT_NEAR(conforme.box.x + conforme.box.width, 197.38, 0.01) << "reaches the right edge";
        for (const auto& [nome, x] :
             {std::pair{"reguaSif", c.reguaSif}, std::pair{"reguaHorario", c.reguaHorario}}) {
            const ReportItem& regua = leiaute.item(QString::fromLatin1(nome));
            EXPECT_EQ(regua.visible, x.has_value()) << nome;
            if (x) {
                EXPECT_DOUBLE_EQ(regua.box.x, *x) << nome;
            }
        }
        EXPECT_DOUBLE_EQ(leiaute.item(QStringLiteral("reguaHabilitacao")).box.x,
                         c.reguaHabilitacao);
        EXPECT_EQ(leiaute.item(QStringLiteral("textoHorario")).visible, c.horario);
        EXPECT_EQ(leiaute.item(QStringLiteral("tituloHorario2")).visible, c.horario);

        const std::vector<Page> paginas = gera(leiaute);
        EXPECT_EQ(textosIguais(paginas, QStringLiteral("kg")).empty(), !c.peso)
            << "weight totals and their kg labels go with the weight column";
        EXPECT_EQ(textosIguais(paginas, QStringLiteral("100,500")).empty(), !c.peso);
        EXPECT_EQ(textosIguais(paginas, QStringLiteral("08:15")).empty(), !c.horario);
    }
}

TEST(LeiauteR13, HidingTheColdRoomClosesUpTheFirstColumnsAndShowingItRestoresThem) {
    DataSet dados = quartos(kDuasOrdens);
    DataSet legenda = legendaVazia();
    LeiauteR13 leiaute(&dados, &legenda);
    auto x = [&](const char* nome) {
        return leiaute.item(QString::fromLatin1(nome)).box.x;
    };
    leiaute.AjustaColunaCamara(false);
    EXPECT_FALSE(leiaute.item(QStringLiteral("textoCamara")).visible);
    EXPECT_DOUBLE_EQ(x("molduraLote"), 0);
    EXPECT_DOUBLE_EQ(x("reguaLote"), 0);
    EXPECT_NEAR(x("molduraSeq"), 9.53, 1e-9);
    EXPECT_NEAR(x("molduraBanda"), 18.79, 1e-9);
    EXPECT_NEAR(x("tituloBanda"), 19.552, 1e-9);
    EXPECT_NEAR(x("molduraSisbov"), 29.90, 1e-9);
    const ReportItem& sisbov = leiaute.item(QStringLiteral("molduraSisbov"));
    EXPECT_NEAR(sisbov.box.width, 46.30, 0.01);
    EXPECT_NEAR(sisbov.box.x + sisbov.box.width, 76.20, 0.01) << "ends where the weight begins";
    const auto semCamara = gera(leiaute);
    EXPECT_TRUE(textosIguais(semCamara, QStringLiteral("C1")).empty());

    leiaute.AjustaColunaCamara(true);
    EXPECT_TRUE(leiaute.item(QStringLiteral("textoCamara")).visible);
    EXPECT_DOUBLE_EQ(x("molduraLote"), 13.76);
    EXPECT_DOUBLE_EQ(x("textoSisbov"), 43.92);
    EXPECT_NEAR(leiaute.item(QStringLiteral("molduraSisbov")).box.width, 33.60, 0.01);
    const auto comCamara = gera(leiaute);
    const auto camara = textosIguais(comCamara, QStringLiteral("C1"));
    ASSERT_EQ(camara.size(), kDuasOrdens.size());
    EXPECT_NEAR(camara.front()->box.x, kMargem + 0.53, 1e-9);
}

TEST(LeiauteR13, ANewSlaughterDateWithinAnOrderStartsANewOrderBarAndTotal) {
    DataSet dados = quartos(kDuasOrdens);
    DataSet legenda = legendaVazia();
    LeiauteR13 leiaute(&dados, &legenda);
    leiaute.AjustaLayout(true, true);
    const std::vector<Page> paginas = gera(leiaute);
    EXPECT_EQ(textosIguais(paginas, QStringLiteral("OP:")).size(), 3u);
    EXPECT_EQ(textosIguais(paginas, QStringLiteral("Total OP")).size(), 3u);
    EXPECT_EQ(textosIguais(paginas, QStringLiteral("Total Data")).size(), 2u);
    // Order totals: 2 pieces of 199,750 kg, then 1 of 50, then 1 of 80; day 1 holds 3.
    for (const char* total : {"199,750", "50,000", "80,000", "249,750", "329,750"}) {
        EXPECT_FALSE(textosIguais(paginas, QString::fromLatin1(total)).empty()) << total;
    }
    const auto quatro = textosIguais(paginas, QStringLiteral("4"));
    ASSERT_EQ(quatro.size(), 2u) << "the last sequence and the grand count";
    EXPECT_NEAR(quatro.back()->box.x, kMargem + 23.28, 1e-9);
}

// A production line whose description is some 27 KB (pasted text): the header grows over the
// first pages with the whole description, the pages after repeat it on one line cut with a
// mark, and every quarter's row prints inside a page; an order's rows that go on to the next
// page repeat its bar and column headings, marked.
TEST(LeiauteR13, ALineDescriptionTallerThanThePageLeavesEveryRowOnThePage) {
    QString descricao;
    while (descricao.size() < 27000) {
        descricao += QStringLiteral("Linha de desossa com descrição longa colada pelo usuário ");
    }
    std::vector<Linha> linhas;
    for (int i = 0; i < 150; ++i) {
        linhas.push_back({QDate(2026, 12, 14), "OP 10 - Abate 13/12/2026", 10, 100.0 + i, "UE"});
    }
    DataSet dados = quartos(linhas, descricao);
    DataSet legenda = legendaVazia();
    LeiauteR13 leiaute(&dados, &legenda);
    const std::vector<Page> paginas = gera(leiaute);
    ASSERT_GE(paginas.size(), 4u);
    int linhasImpressas = 0;
    std::size_t primeiraComLinhas = 0;
    QString impressa;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        for (const PageItem& item : paginas[p].items) {
            if (item.text == QStringLiteral("105000123456789")) {
                primeiraComLinhas = linhasImpressas == 0 ? p : primeiraComLinhas;
                ++linhasImpressas;
            }
        }
    }
    EXPECT_EQ(linhasImpressas, 150) << "every row printed";
    ASSERT_GT(primeiraComLinhas, 0u) << "the header runs over the first page";
    for (std::size_t p = 0; p <= primeiraComLinhas; ++p) {
        for (const PageItem& item : paginas[p].items) {
            if (item.text.startsWith(QStringLiteral("Linha de desossa")) ||
                (p > 0 && item.wordWrap && item.text.contains(QStringLiteral("descrição")))) {
                impressa += item.text + QLatin1Char(' ');
            }
        }
    }
    EXPECT_EQ(impressa.simplified(), descricao.simplified()) << "the whole description, once";
    for (std::size_t p = primeiraComLinhas + 1; p < paginas.size(); ++p) {
        if (testsupport::textoQueComeca(paginas[p], QStringLiteral("105000123456789")) == nullptr) {
            continue; // the totals' page
        }
        const PageItem* curta = testsupport::textoQueComeca(paginas[p], QStringLiteral("Linha de desossa"));
        ASSERT_NE(curta, nullptr) << "page " << p + 1;
        EXPECT_TRUE(curta->text.endsWith(QChar(0x2026)));
        EXPECT_NE(testsupport::textoQueComeca(paginas[p], QStringLiteral("OP 10 - Abate 13/12/2026 (continuação)")),
                  nullptr)
            << "page " << p + 1;
    }
}

// R13's page footer on pages that hold one row each, so that a page count of four and five
// digits is reached cheaply: the page number prints whole and clear of the issue date.
TEST(LeiauteR13, ThePageNumberPrintsWholeAndClearOfTheIssueDateUpToFiveDigitPages) {
    DataSet dados = quartos(kDuasOrdens);
    DataSet legenda = legendaVazia();
    LeiauteR13 leiaute(&dados, &legenda);
    const Band& rodape = leiaute.ppRelatorio.pageFooter;
    for (const int paginas : {9, 1000, 10000, 99999}) {
        SCOPED_TRACE(paginas);
        DataSet usuarios(
            {{QStringLiteral("USUARIO"), FieldType::Text}},
            std::vector<Value>(std::size_t(paginas), Value::text(QStringLiteral("operador"))));
        Report curto;
        curto.page = leiaute.ppRelatorio.page;
        curto.page.heightMm =
            curto.page.marginTopMm + curto.page.marginBottomMm + rodape.heightMm + 5;
        curto.pipeline = &usuarios;
        curto.detail.heightMm = 5;
        curto.pageFooter = rodape;
        curto.printedAt = QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58));
        testsupport::UltimaPaginaConferida sink;
        ASSERT_EQ(generateReport(curto, sink), paginas);
        sink.conferente.termina(paginas);

        const PageItem* numero = nullptr;
        const PageItem* emissao = nullptr;
        for (const PageItem& item : sink.ultima.items) {
            if (item.text.startsWith(QStringLiteral("Pág. "))) {
                numero = &item;
            } else if (item.text == QStringLiteral("15/12/2026 23:59:58")) {
                emissao = &item;
            }
        }
        ASSERT_NE(numero, nullptr);
        ASSERT_NE(emissao, nullptr);
        EXPECT_EQ(numero->text, QStringLiteral("Pág. %1 de %1").arg(paginas));
        const double larguraNumero = textWidthMm(numero->text, numero->font);
        EXPECT_LE(larguraNumero, numero->box.width) << "the start of the text would be cut off";
        const double fimEmissao = emissao->box.x + textWidthMm(emissao->text, emissao->font);
        EXPECT_LE(fimEmissao, emissao->box.x + emissao->box.width);
        EXPECT_LT(fimEmissao + 1.0, numero->box.x + numero->box.width - larguraNumero)
            << "at least a millimetre between the issue time and the page number";
    }
}

} // namespace
