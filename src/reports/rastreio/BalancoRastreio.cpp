#include "BalancoRastreio.h"

#include <cmath>

namespace {

QString tipoDe(const QString& id) {
    return id.section(QLatin1Char(':'), 0, 0);
}

} // namespace

bool diferencaSignificativa(double kg) {
    return std::abs(kg) >= 0.0005;
}

BalancoRastreio balancoDoRastreio(const Rastreio& rastreio) {
    const GrafoRastreio& g = rastreio.grafo;
    BalancoRastreio b;
    std::map<QString, double> desossado, expedido;
    for (const ArestaRastreio& a : g.arestas()) {
        const QString de = tipoDe(a.de);
        const QString para = tipoDe(a.para);
        if (de == QLatin1String("quarto") && para == QLatin1String("lote_producao")) {
            desossado[a.de] += a.peso;
            b.entradasSuspeitas += a.peso;
        } else if (de == QLatin1String("quarto") && para == QLatin1String("pedido")) {
            expedido[a.de] += a.peso;
        } else if (de == QLatin1String("lote_produto") && para == QLatin1String("pedido")) {
            b.pesoNaCarga += a.peso;
        }
    }
    for (const NoRastreio* quarto : g.doTipo(QStringLiteral("quarto"))) {
        b.quartos.soma(quarto->peso);
        const QString situacao = quarto->atributos.value(QStringLiteral("situacao")).toString();
        if (situacao == QLatin1String("em estoque")) {
            b.quartosEmEstoque.soma(quarto->peso);
            continue;
        }
        if (situacao == QLatin1String("devolvido")) {
            b.quartosDevolvidos.soma(quarto->atributos.value(QStringLiteral("kg_devolvido")).toDouble());
        } else if (const auto e = expedido.find(quarto->id); e != expedido.end()) {
            b.expedidosInteiros.soma(e->second);
        }
        if (const auto d = desossado.find(quarto->id); d != desossado.end()) {
            b.desossados.soma(d->second);
        }
    }
    for (const NoRastreio* lote : g.doTipo(QStringLiteral("lote_producao"))) {
        b.lotesProducao.soma(lote->peso);
    }
    for (const NoRastreio* lote : g.doTipo(QStringLiteral("lote_produto"))) {
        b.lotesProduto.soma(lote->peso);
    }
    for (const CaixaRastreio& caixa : rastreio.caixas) {
        b.caixas.soma(caixa.peso);
        switch (caixa.situacao()) {
        case CaixaRastreio::Situacao::Expedida:
            b.caixasExpedidas.soma(caixa.peso);
            break;
        case CaixaRastreio::Situacao::Devolvida:
            b.caixasDevolvidas.soma(caixa.peso);
            break;
        case CaixaRastreio::Situacao::EmEstoque:
            b.caixasEmEstoque.soma(caixa.peso);
            break;
        }
    }
    for (const NoRastreio* pedido : g.doTipo(QStringLiteral("pedido"))) {
        b.pedidos.soma(pedido->peso);
    }
    for (const NoRastreio* nota : g.doTipo(QStringLiteral("nota"))) {
        if (nota->atributos.value(QStringLiteral("cancelada")).toBool()) {
            b.notasCanceladas.soma(0);
        } else {
            b.notas.soma(nota->peso);
        }
    }
    for (const NoRastreio* cliente : g.doTipo(QStringLiteral("cliente"))) {
        b.clientes.soma(cliente->peso);
    }
    return b;
}
