// Every search operator and case rule on a whole-number, a decimal, a date and a text column
// gives the same rows on every engine: each column is compared as the text the grid shows.
#include "C_PesquisaGlobal7.h"
#include "FamiliasFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Four weighings: a whole weight and one with decimals that the server keeps as 12.000 and
// 12.500, a date without a time and with one, a product in capitals and one in lower case.
class OperadoresPesquisa : public Familias {
protected:
    void SetUp() override {
        Familias::SetUp();
        if (IsSkipped()) {
            return;
        }
        db->exec({"INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO) "
                  "VALUES (1, 'Traseiro')",
                  "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO) "
                  "VALUES (2, 'ponta de agulha')"});
        const char* pesagens[][4] = {
            {"7", "12", "04/03/2026 00:00:00", "1"},
            {"12", "12.5", "04/03/2026 08:30:00", "1"},
            {"105", "0.25", "15/03/2026 00:00:00", "2"},
            {"1200", "70.125", "12/11/2026 10:00:00", "NULL"},
        };
        for (const auto& p : pesagens) {
            db->exec({QStringLiteral("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, "
                                     "PESO, DATA_MOVIMENTO, SEQUENCIAL_PRODUTO) VALUES (%1, %2, "
                                     "TO_DATE('%3', 'DD/MM/YYYY HH24:MI:SS'), %4)")
                          .arg(QLatin1String(p[0]), QLatin1String(p[1]), QLatin1String(p[2]),
                               QLatin1String(p[3]))});
        }
    }
};

struct CasoOperador {
    const char* campo;
    const char* operador;
    RegraCaixa regra;
    const char* texto;
    QStringList pesagens; // found, by weighing
};

constexpr RegraCaixa Maiusculas = RegraCaixa::Maiusculas;
constexpr RegraCaixa Minusculas = RegraCaixa::Minusculas;
constexpr RegraCaixa Identico = RegraCaixa::Identico;

TEST_P(OperadoresPesquisa, EachOperatorComparesTheTextTheGridShows) {
    const CasoOperador casos[] = {
        // Nothing found; the next search still knows that an expression's column holds dates,
        // which the embedded engine tells only by its values.
        {"Pesagem", "Iniciado", Identico, "9", {}},
        {"Dia", "=", Identico, "04/03/2026", {"7", "12"}},
        // A whole number as its digits: "<" and ">" compare texts, so 105 comes before 12.
        {"Pesagem", "Iniciado", Maiusculas, "12", {"12", "1200"}},
        {"Pesagem", "Finalizado", Maiusculas, "5", {"105"}},
        {"Pesagem", "Contendo", Maiusculas, "0", {"105", "1200"}},
        {"Pesagem", "=", Identico, "12", {"12"}},
        {"Pesagem", "<", Identico, "12", {"105"}},
        {"Pesagem", "<=", Minusculas, "12", {"12", "105"}},
        {"Pesagem", ">", Identico, "12", {"7", "1200"}},
        {"Pesagem", ">=", Maiusculas, "12", {"7", "12", "1200"}},
        {"Pesagem", "<>", Identico, " 12 ", {"7", "105", "1200"}},
        // A decimal without the zeros of its scale, a whole one without decimals.
        {"Peso", "=", Identico, "12", {"7"}},
        {"Peso", "Finalizado", Maiusculas, "5", {"12", "105", "1200"}},
        {"Peso", "Iniciado", Identico, "0.", {"105"}},
        {"Peso", "Contendo", Minusculas, ".12", {"1200"}},
        // A date as DD/MM/YYYY, with its time when it has one.
        {"Movimento", "=", Identico, "04/03/2026", {"7"}},
        {"Movimento", "Iniciado", Maiusculas, "04/03/2026", {"7", "12"}},
        {"Movimento", "Contendo", Identico, "08:30", {"12"}},
        {"Movimento", "Finalizado", Minusculas, "11/2026 10:00:00", {"1200"}},
        // Text, under each case rule.
        {"Produto", "Contendo", Maiusculas, "tra", {"7", "12"}},
        {"Produto", "Iniciado", Minusculas, "PONTA", {"105"}},
        {"Produto", "Iniciado", Identico, "tra", {}},
        {"Produto", "Iniciado", Identico, "Tra", {"7", "12"}},
    };
    TF_PesquisaGlobal7 dialogo;
    Familias::abre<TF_PesquisaGlobal7>(
        dialogo,
        [&](TF_PesquisaGlobal7& d) {
            for (const CasoOperador& caso : casos) {
                SCOPED_TRACE(QStringLiteral("%1 %2 '%3' (case rule %4)")
                                 .arg(QLatin1String(caso.campo), QLatin1String(caso.operador),
                                      QLatin1String(caso.texto))
                                 .arg(static_cast<int>(caso.regra))
                                 .toStdString());
                d.ComboBox1->setCurrentText(QLatin1String(caso.campo));
                ASSERT_EQ(d.ComboBox1->currentText(), QLatin1String(caso.campo));
                d.ComboBox2->setCurrentText(QLatin1String(caso.operador));
                ASSERT_EQ(d.ComboBox2->currentText(), QLatin1String(caso.operador));
                d.RadioMaiuscula->setChecked(caso.regra == Maiusculas);
                d.RadioMinuscula->setChecked(caso.regra == Minusculas);
                d.RadioIdentico->setChecked(caso.regra == Identico);
                d.Word_Search->setText(QLatin1String(caso.texto));
                d.Localiza();
                QStringList encontradas;
                for (qsizetype r = 0; r < d.dados().recordCount(); ++r) {
                    encontradas << d.dados().value(r, 0).toString();
                }
                EXPECT_EQ(encontradas, caso.pesagens);
            }
        },
        [&] {
            return dialogo.Open(
                QStringLiteral("SELECT P.ID_PESAGEM_DESOSSA \"Pesagem\", P.PESO \"Peso\", "
                               "P.DATA_MOVIMENTO \"Movimento\", PR.DESCRICAO \"Produto\", "
                               "TRUNC(P.DATA_MOVIMENTO) \"Dia\" "
                               "FROM KORVA_PEC.PESAGEM_DESOSSA P LEFT JOIN KORVA_VEN.PRODUTO PR "
                               "ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
                1, 2, 3, pgStyle::pgWordSearch, QStringLiteral("Pesagem"));
        });
}

INSTANTIATE_TEST_SUITE_P(Engines, OperadoresPesquisa,
                         ::testing::ValuesIn(testsupport::allEngines()), testsupport::engineName);

} // namespace
