#include "EstoqueRastreio.h"

#include "DataCurta.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

QString attr(const NoRastreio& no, const char* nome) {
    const QJsonValue v = no.atributos.value(QString::fromLatin1(nome));
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 0) : v.toString();
}

// A box's place in its lot's numbering: by number, those without one (or not a number) last.
struct Numeracao {
    bool semNumero;
    qint64 numero;
    QString texto;
    qint64 lote;
    auto chave() const { return std::tie(semNumero, numero, texto, lote); }
    bool operator<(const Numeracao& outra) const { return chave() < outra.chave(); }
};

Numeracao numeracao(const QString& caixa, qint64 lote) {
    bool ok = false;
    const qint64 n = caixa.toLongLong(&ok);
    return Numeracao{!ok, ok ? n : 0, caixa, lote};
}

} // namespace

std::vector<ItemEmEstoque> itensEmEstoque(const Rastreio& rastreio) {
    const GrafoRastreio& g = rastreio.grafo;
    std::vector<ItemEmEstoque> itens;
    for (const NoRastreio* quarto : g.doTipo(QStringLiteral("quarto"))) {
        const QString situacao = attr(*quarto, "situacao");
        if (situacao.isEmpty()) {
            continue;
        }
        const bool devolvido = situacao == QLatin1String("devolvido");
        ItemEmEstoque item;
        item.camara = attr(*quarto, "camara");
        item.endereco = attr(*quarto, "endereco");
        item.quarto = true;
        item.caixa = attr(*quarto, "caixa");
        item.produto = quarto->rotulo;
        item.origem =
            QStringLiteral("lote %1, abate %2")
                .arg(quarto->id.section(QLatin1Char(':'), 1), attr(*quarto, "data_abate"));
        item.situacao = situacao;
        item.data = leDataCurta(attr(*quarto, "data_producao"));
        item.peso = devolvido ? quarto->atributos.value(QStringLiteral("kg_devolvido")).toDouble()
                              : quarto->peso;
        itens.push_back(item);
    }
    for (const CaixaRastreio& caixa : rastreio.caixas) {
        const auto situacao = caixa.situacao();
        if (situacao == CaixaRastreio::Situacao::Expedida) {
            continue;
        }
        const NoRastreio* lote = g.procura(caixa.loteProduto);
        ItemEmEstoque item;
        item.camara = caixa.camara;
        item.endereco = caixa.endereco;
        item.caixa = caixa.caixa;
        item.produto = caixa.produto;
        item.origem =
            QStringLiteral("O.P. %1").arg(lote != nullptr ? attr(*lote, "op") : QString());
        item.situacao = situacao == CaixaRastreio::Situacao::Devolvida
                            ? QStringLiteral("devolvida")
                            : QStringLiteral("em estoque");
        item.data = caixa.producao;
        item.peso = caixa.peso;
        item.loteProduto = caixa.loteProduto;
        item.lote = caixa.lote;
        itens.push_back(item);
    }
    // By chamber and address, those without one last, then as the trace reached them.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemEmEstoque& a, const ItemEmEstoque& b) {
                         const auto chave = [](const ItemEmEstoque& i) {
                             return std::make_tuple(i.camara.isEmpty(), std::cref(i.camara),
                                                    i.endereco.isEmpty(), std::cref(i.endereco));
                         };
                         return chave(a) < chave(b);
                     });
    return itens;
}

std::vector<LinhaEmEstoque> agrupaEmEstoque(const std::vector<ItemEmEstoque>& itens,
                                            const std::vector<CaixaRastreio>& caixas) {
    // Each product lot's numbering in each place: the boxes it made that stand there (those
    // shipped are not there to hold, so they do not break a run; nor do those elsewhere).
    using Lugar = std::tuple<QString, QString, QString>; // lot, chamber, address
    std::map<Lugar, std::vector<Numeracao>> numeracaoDoLote;
    for (const CaixaRastreio& c : caixas) {
        if (c.situacao() != CaixaRastreio::Situacao::Expedida) {
            numeracaoDoLote[Lugar{c.loteProduto, c.camara, c.endereco}].push_back(
                numeracao(c.caixa, c.lote));
        }
    }
    std::map<qint64, std::size_t> posicao; // box lot -> its place in its lot's numbering
    for (auto& [lote, numeros] : numeracaoDoLote) {
        std::sort(numeros.begin(), numeros.end());
        for (std::size_t i = 0; i < numeros.size(); ++i) {
            posicao[numeros[i].lote] = i;
        }
    }

    std::vector<LinhaEmEstoque> linhas;
    std::vector<std::vector<std::size_t>> posicoes; // per line: its boxes' places
    using Chave = std::tuple<QString, QString, QString, QString>;
    std::map<Chave, std::size_t> linhaDoGrupo;
    for (const ItemEmEstoque& item : itens) {
        if (item.quarto) {
            linhas.push_back(LinhaEmEstoque{item, item.caixa, 1, item.peso});
            posicoes.emplace_back();
            continue;
        }
        const Chave chave{item.camara, item.endereco, item.situacao, item.loteProduto};
        auto [achada, nova] = linhaDoGrupo.emplace(chave, linhas.size());
        if (nova) {
            linhas.push_back(LinhaEmEstoque{item, QString(), 0, 0});
            posicoes.emplace_back();
        }
        LinhaEmEstoque& linha = linhas[achada->second];
        ++linha.quantidade;
        linha.peso += item.peso;
        posicoes[achada->second].push_back(posicao.at(item.lote));
    }

    for (std::size_t l = 0; l < linhas.size(); ++l) {
        if (linhas[l].item.quarto) {
            continue;
        }
        std::vector<std::size_t>& lugares = posicoes[l];
        std::sort(lugares.begin(), lugares.end());
        const ItemEmEstoque& item = linhas[l].item;
        const std::vector<Numeracao>& numeros =
            numeracaoDoLote.at(Lugar{item.loteProduto, item.camara, item.endereco});
        QStringList faixas;
        qint64 semNumero = 0;
        std::size_t inicio = 0;
        for (std::size_t i = 1; i <= lugares.size(); ++i) {
            // A run ends where the next box of the lot in this place is not on this line (it
            // came back from a client). Boxes without a number are counted apart.
            if (i < lugares.size() && lugares[i] == lugares[i - 1] + 1 &&
                !numeros[lugares[i]].semNumero) {
                continue;
            }
            const Numeracao& primeira = numeros[lugares[inicio]];
            const Numeracao& ultima = numeros[lugares[i - 1]];
            const std::size_t quantas = i - inicio;
            if (primeira.semNumero && primeira.texto.isEmpty()) {
                semNumero += static_cast<qint64>(quantas);
            } else if (quantas == 1) {
                faixas << primeira.texto;
            } else {
                faixas
                    << QStringLiteral("%1–%2 (%3)").arg(primeira.texto, ultima.texto).arg(quantas);
            }
            inicio = i;
        }
        if (semNumero > 0) {
            faixas << (semNumero == 1 ? QStringLiteral("sem número")
                                      : QStringLiteral("sem número (%1)").arg(semNumero));
        }
        linhas[l].caixas = faixas.join(QStringLiteral(", "));
    }
    return linhas;
}
