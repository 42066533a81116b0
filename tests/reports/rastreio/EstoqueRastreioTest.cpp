// What to hold, as printed: the boxes of a lot in one place on one line, their numbers as runs
// that hold exactly what they count.
#include "EstoqueRastreio.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Caixa {
    const char* lote; // product lot
    const char* numero;
    const char* camara;
    const char* endereco;
    int expedicoes, devolucoes;
};

Rastreio comCaixas(std::initializer_list<Caixa> caixas) {
    Rastreio r;
    qint64 lote = 1;
    for (const Caixa& c : caixas) {
        CaixaRastreio caixa;
        caixa.lote = lote++;
        caixa.loteProduto = QString::fromLatin1(c.lote);
        caixa.caixa = QString::fromLatin1(c.numero);
        caixa.produto = QStringLiteral("produto de ") + caixa.loteProduto;
        caixa.producao = QDate(2026, 12, 10);
        caixa.peso = 10;
        caixa.camara = QString::fromLatin1(c.camara);
        caixa.endereco = QString::fromLatin1(c.endereco);
        caixa.expedicoes = c.expedicoes;
        caixa.devolucoes = c.devolucoes;
        r.caixas.push_back(caixa);
    }
    return r;
}

// Each line as "chamber|address|product|situation|runs|count|kg".
QStringList linhas(const Rastreio& r) {
    QStringList textos;
    for (const LinhaEmEstoque& l : agrupaEmEstoque(itensEmEstoque(r), r.caixas)) {
        textos
            << QStringList{l.item.camara,          l.item.endereco, l.item.produto,
                           l.item.situacao,        l.caixas,        QString::number(l.quantidade),
                           QString::number(l.peso)}
                   .join(QLatin1Char('|'));
    }
    return textos;
}

} // namespace

TEST(EstoqueRastreio, BoxesOfALotInOnePlaceAreOneLineOfRunsThatHoldWhatTheyCount) {
    struct Caso {
        const char* oque;
        Rastreio rastreio;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a box shipped between two in stock does not break their run",
         comCaixas({{"A", "1001", "C1", "R1", 0, 0},
                    {"A", "1002", "C1", "R1", 1, 0},
                    {"A", "1003", "C1", "R1", 0, 0}}),
         {QStringLiteral("C1|R1|produto de A|em estoque|1001–1003 (2)|2|20")}},
        {"a box back from a client between them breaks it, and has its own line",
         comCaixas({{"A", "1001", "C1", "R1", 0, 0},
                    {"A", "1002", "C1", "R1", 1, 1},
                    {"A", "1003", "C1", "R1", 0, 0},
                    {"A", "1004", "C1", "R1", 0, 0}}),
         {QStringLiteral("C1|R1|produto de A|em estoque|1001, 1003–1004 (2)|3|30"),
          QStringLiteral("C1|R1|produto de A|devolvida|1002|1|10")}},
        {"two chambers are two lines, each with its own run",
         comCaixas({{"A", "1001", "C1", "R1", 0, 0},
                    {"A", "1002", "C2", "R1", 0, 0},
                    {"A", "1003", "C1", "R1", 0, 0}}),
         {QStringLiteral("C1|R1|produto de A|em estoque|1001–1003 (2)|2|20"),
          QStringLiteral("C2|R1|produto de A|em estoque|1002|1|10")}},
        {"two addresses of one chamber are two lines",
         comCaixas({{"A", "1001", "C1", "R1", 0, 0}, {"A", "1002", "C1", "R2", 0, 0}}),
         {QStringLiteral("C1|R1|produto de A|em estoque|1001|1|10"),
          QStringLiteral("C1|R2|produto de A|em estoque|1002|1|10")}},
        {"another lot's boxes numbered between are another line and do not break the run",
         comCaixas({{"A", "1001", "C1", "R1", 0, 0},
                    {"B", "1002", "C1", "R1", 0, 0},
                    {"A", "1003", "C1", "R1", 0, 0}}),
         {QStringLiteral("C1|R1|produto de A|em estoque|1001–1003 (2)|2|20"),
          QStringLiteral("C1|R1|produto de B|em estoque|1002|1|10")}},
        {"numbers run in their numeric order, not as texts",
         comCaixas({{"A", "1000", "C1", "R1", 0, 0},
                    {"A", "1001", "C1", "R1", 2, 2},
                    {"A", "999", "C1", "R1", 0, 0}}),
         {QStringLiteral("C1|R1|produto de A|em estoque|999–1000 (2)|2|20"),
          QStringLiteral("C1|R1|produto de A|devolvida|1001|1|10")}},
        {"boxes without a number are counted apart",
         comCaixas({{"A", "", "", "", 0, 0},
                    {"A", "7", "", "", 0, 0},
                    {"A", "", "", "", 0, 0},
                    {"A", "8", "", "", 0, 0}}),
         {QStringLiteral("||produto de A|em estoque|7–8 (2), sem número (2)|4|40")}},
        {"chambers in order, those without one last",
         comCaixas({{"A", "5", "", "", 0, 0},
                    {"A", "6", "C2", "R1", 0, 0},
                    {"B", "9", "C1", "R9", 0, 0}}),
         {QStringLiteral("C1|R9|produto de B|em estoque|9|1|10"),
          QStringLiteral("C2|R1|produto de A|em estoque|6|1|10"),
          QStringLiteral("||produto de A|em estoque|5|1|10")}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(linhas(caso.rastreio).join(QLatin1Char('\n')).toStdString(),
                  caso.esperado.join(QLatin1Char('\n')).toStdString())
            << caso.oque;
    }
}
