// Numbers a plant uses again, on the trace's small plant: a printed day number or an ear tag on
// another slaughter day or in another company, a slaughter sequence on every day. Whatever the
// user gave to tell them apart (the slaughter date, the company) picks exactly one animal, on
// every engine, and what was not given leaves them apart with the list.
#include "PlantaNumerosRepetidos.h"
#include "SessaoDeTeste.h"
#include "SharedDatabase.h"
#include "TracaRastreio.h"

#include <gtest/gtest.h>

using testsupport::TempDatabase;
using testsupport::TestEngine;
using Tipo = InicioRastreio::Tipo;

namespace {

const QDate k10{2026, 12, 10};
const QDate k11{2026, 12, 11};

class NumerosRepetidos : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &testsupport::sharedDatabase(GetParam(), QStringLiteral("planta números repetidos"),
                                          testesrastreio::criaPlantaNumerosRepetidos);
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"));
    }
    void TearDown() override { sessao.reset(); }
    TempDatabase* db = nullptr;
    std::unique_ptr<SessaoDeTeste> sessao;
};

InicioRastreio inicio(Tipo tipo, const char* numero, QDate data, double empresa) {
    InicioRastreio i;
    i.tipo = tipo;
    i.brinco = QString::fromLatin1(numero);
    i.numero = tipo == Tipo::Abate ? QString::fromLatin1(numero).toDouble() : 0;
    i.data = data;
    i.empresa = empresa;
    return i;
}

// The suspect animals a start reaches, as "animal:N".
QStringList suspeitos(const Rastreio& r) {
    QStringList ids;
    for (const NoRastreio* no : r.grafo.doTipo(QStringLiteral("animal"))) {
        if (no->seguido) {
            ids << no->id;
        }
    }
    return ids;
}

TEST_P(NumerosRepetidos, TheDateOrTheCompanyPicksOneAnimal) {
    struct Caso {
        const char* nome;
        InicioRastreio inicio;
        const char* animal;
    };
    const Caso casos[] = {
        // The day number: the first two days of company 1 and company 2's first day.
        {"número do dia, a data escolhe o outro dia", inicio(Tipo::Brinco, "105000000000002", k11, 0),
         "animal:17"},
        {"número do dia, data e empresa", inicio(Tipo::Brinco, "105000000000002", k10, 1),
         "animal:2"},
        {"número do dia, a empresa escolhe no mesmo dia",
         inicio(Tipo::Brinco, "105000000000002", k10, 2), "animal:18"},
        {"número do dia, a empresa escolhe o outro dia",
         inicio(Tipo::Brinco, "105000000000002", k11, 1), "animal:17"},
        // The ear tag: company 1 on both days, company 2 on the first.
        {"brinco, a data escolhe o outro dia", inicio(Tipo::Brinco, "11111111", k11, 0), "animal:19"},
        {"brinco, data e empresa", inicio(Tipo::Brinco, "11111111", k10, 1), "animal:1"},
        {"brinco, a empresa escolhe no mesmo dia", inicio(Tipo::Brinco, "11111111", k10, 2),
         "animal:5"},
        // The sequence: 2 on both days of company 1 and on company 2's first day.
        {"sequência, a data escolhe", inicio(Tipo::Abate, "2", k11, 0), "animal:4"},
        {"sequência, data e empresa", inicio(Tipo::Abate, "2", k10, 1), "animal:2"},
        {"sequência, a empresa escolhe no mesmo dia", inicio(Tipo::Abate, "2", k10, 2), "animal:18"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            EXPECT_EQ(suspeitos(tracaRastreio(caso.inicio)),
                      QStringList{QString::fromLatin1(caso.animal)});
        } catch (const InicioRecusado& erro) {
            ADD_FAILURE() << "refused: " << erro.what();
        }
    }
}

// What the user gave does not tell them apart: each animal listed, and what would.
TEST_P(NumerosRepetidos, WhatWasNotGivenLeavesThemApart) {
    struct Caso {
        InicioRastreio inicio;
        std::vector<const char*> trechos;
    };
    const Caso casos[] = {
        {inicio(Tipo::Brinco, "105000000000002", {}, 1),
         {"O brinco ou número 105000000000002 corresponde a 2 registros:",
          "empresa 1, abate 10/12/2026, sequência 2", "empresa 1, abate 11/12/2026, sequência 4",
          "Informe também a data do abate ou a empresa."}},
        {inicio(Tipo::Brinco, "105000000000002", k10, 0),
         {"corresponde a 2 registros:", "empresa 1, abate 10/12/2026, sequência 2",
          "empresa 2, abate 10/12/2026, sequência 2"}},
        {inicio(Tipo::Brinco, "11111111", {}, 1),
         {"corresponde a 2 registros:", "empresa 1, abate 10/12/2026, sequência 1",
          "empresa 1, abate 11/12/2026, sequência 5"}},
        {inicio(Tipo::Abate, "2", k10, 0),
         {"A sequência 2 do abate de 10/12/2026 corresponde a 2 registros",
          "empresa 1, abate 10/12/2026, sequência 2", "empresa 2, abate 10/12/2026, sequência 2"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicio.descricao().toStdString());
        try {
            tracaRastreio(caso.inicio);
            ADD_FAILURE() << "the start was taken";
        } catch (const InicioRecusado& erro) {
            const QString mensagem = QString::fromUtf8(erro.what());
            for (const char* trecho : caso.trechos) {
                EXPECT_TRUE(mensagem.contains(QString::fromUtf8(trecho))) << mensagem.toStdString();
            }
        }
    }
}

// A number that exists, but not on the date or in the company asked for: the message says what
// was asked, so the user sees the date and company were taken and which one to change.
TEST_P(NumerosRepetidos, NothingFoundSaysTheDateAndCompanyAsked) {
    InicioRastreio pedido;
    pedido.tipo = Tipo::Pedido;
    pedido.numero = 5002;
    pedido.empresa = 2;
    InicioRastreio nota = pedido;
    nota.tipo = Tipo::Nota;
    nota.numero = 118004;
    const std::pair<InicioRastreio, const char*> casos[] = {
        {inicio(Tipo::Brinco, "105000000000002", QDate(2026, 12, 12), 1),
         "Nenhum animal com o brinco ou número 105000000000002 abatido em 12/12/2026 na empresa 1."},
        {inicio(Tipo::Brinco, "11111111", k11, 2),
         "Nenhum animal com o brinco ou número 11111111 abatido em 11/12/2026 na empresa 2."},
        {inicio(Tipo::Abate, "4", k11, 2),
         "Nenhum animal abatido em 11/12/2026 com a sequência 4 na empresa 2."},
        {pedido, "Nenhum pedido de número 5002 na empresa 2."},
        {nota, "Nenhuma nota fiscal de número 118004 na empresa 2."},
    };
    for (const auto& [i, mensagem] : casos) {
        SCOPED_TRACE(i.descricao().toStdString());
        try {
            tracaRastreio(i);
            ADD_FAILURE() << "the start was taken";
        } catch (const InicioRecusado& erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8(mensagem));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, NumerosRepetidos, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
