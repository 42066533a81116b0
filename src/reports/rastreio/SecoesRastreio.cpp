#include "SecoesRastreio.h"

#include "DataCurta.h"
#include "EstoqueRastreio.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <future>
#include <tuple>
#include <unordered_map>
#include <map>
#include <set>

using platform::data::DataSet;
using platform::data::Field;
using platform::data::FieldType;
using platform::data::Value;

namespace {

// A data set built row by row from named columns.
// A weight column carries the scale of kilos (3), so that the CSV writes it so.
struct Coluna {
    const char* nome;
    FieldType tipo;
    int escala = 0;
};
constexpr int kEscalaKg = 3;

class Tabela {
public:
    Tabela(std::initializer_list<Coluna> colunas) {
        for (const Coluna& c : colunas) {
            m_campos.push_back(Field{QString::fromLatin1(c.nome), c.tipo, 0, 0, c.escala});
        }
    }
    void linha(std::vector<Value> valores) {
        m_celulas.insert(m_celulas.end(), std::make_move_iterator(valores.begin()),
                         std::make_move_iterator(valores.end()));
    }
    // The table's rows go to the data set: a table is read once.
    DataSet dados() && { return DataSet(std::move(m_campos), std::move(m_celulas)); }

private:
    std::vector<Field> m_campos;
    std::vector<Value> m_celulas;
};

Value txt(const QString& t) {
    return t.isEmpty() ? Value() : Value::text(t);
}
Value num(double n) {
    return Value::float64(n);
}

// A day as a date the layout and the CSV each write their way.
Value dia(const QDate& dia) {
    return dia.isValid() ? Value::dateTime(dia, QTime(0, 0)) : Value();
}
// The same, written "DD/MM/AAAA".
Value diaDaLinha(const QString& texto) {
    return dia(leDataCurta(texto));
}

Value data(const NoRastreio& no, const char* nome) {
    return diaDaLinha(no.atributos.value(QString::fromLatin1(nome)).toString());
}

QString attr(const NoRastreio& no, const char* nome) {
    const QJsonValue v = no.atributos.value(QString::fromLatin1(nome));
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 0) : v.toString();
}

// Edges by the node they leave and the node they reach.
struct Vizinhos {
    explicit Vizinhos(const GrafoRastreio& g) {
        for (const ArestaRastreio& a : g.arestas()) {
            saem[a.de].push_back(&a);
            chegam[a.para].push_back(&a);
        }
    }
    const std::vector<const ArestaRastreio*>& de(const QString& id) const {
        const auto achado = saem.find(id);
        return achado == saem.end() ? nenhuma : achado->second;
    }
    const std::vector<const ArestaRastreio*>& para(const QString& id) const {
        const auto achado = chegam.find(id);
        return achado == chegam.end() ? nenhuma : achado->second;
    }
    std::unordered_map<QString, std::vector<const ArestaRastreio*>, HashDeId> saem, chegam;
    std::vector<const ArestaRastreio*> nenhuma;
};

QString tipoDe(const QString& id) {
    return id.section(QLatin1Char(':'), 0, 0);
}

QString juntaUnicos(const QStringList& textos) {
    QStringList unicos;
    for (const QString& t : textos) {
        if (!t.isEmpty() && !unicos.contains(t)) {
            unicos << t;
        }
    }
    return unicos.join(QStringLiteral(", "));
}

// One row a quarter: where it came from and what became of it.
DataSet tabelaDosQuartos(const GrafoRastreio& g, const Vizinhos& v) {
    Tabela quartos{{"LOTE", FieldType::Text},    {"PRODUTO", FieldType::Text},
                   {"ORIGEM", FieldType::Text},  {"CAIXA", FieldType::Text},
                   {"DATA", FieldType::DateTime},    {"PESO", FieldType::Float64, kEscalaKg},
                   {"DESTINO", FieldType::Text}};
    for (const NoRastreio* quarto : g.doTipo(QStringLiteral("quarto"))) {
        QStringList origens;
        for (const ArestaRastreio* a : v.para(quarto->id)) {
            const NoRastreio* dono = g.procura(a->de);
            origens << (dono->tipo == QLatin1String("parceiro")
                            ? QStringLiteral("parceiro ") + dono->rotulo
                            : attr(*dono, "numero").isEmpty() ? dono->rotulo
                                                              : attr(*dono, "numero"));
        }
        const QString especie = attr(*quarto, "especie");
        quartos.linha({txt(quarto->id.section(QLatin1Char(':'), 1)), txt(quarto->rotulo),
                       txt(juntaUnicos(origens)), txt(attr(*quarto, "caixa")),
                       data(*quarto, "data_producao"), num(quarto->peso),
                       txt(attr(*quarto, "destino") +
                           (especie == QLatin1String("REC") ? QStringLiteral(" (recebido)")
                                                            : QString()))});
    }
    return std::move(quartos).dados();
}

// One row an animal or partner's animal, the suspects first.
DataSet tabelaDosAnimais(const GrafoRastreio& g) {
    Tabela animais{{"SITUACAO", FieldType::Text}, {"ORIGEM", FieldType::Text},
                   {"DATA_ABATE", FieldType::DateTime}, {"SEQUENCIA", FieldType::Text},
                   {"NUMERO", FieldType::Text},   {"LOTE_ABATE", FieldType::Text},
                   {"DESTINO", FieldType::Text},  {"PESO_CARCACA", FieldType::Float64, kEscalaKg},
                   {"IDADE", FieldType::Text},    {"QUALIDADE", FieldType::Text}};
    auto situacao = [](const NoRastreio& no) {
        if (no.tipo == QLatin1String("parceiro")) {
            return no.seguido ? QStringLiteral("Suspeito - parceiro: rastreio para no parceiro")
                              : QStringLiteral("Parceiro no mesmo lote - não seguido");
        }
        return no.seguido ? QStringLiteral("Suspeito")
                          : QStringLiteral("No mesmo lote - não seguido");
    };
    for (bool seguidos : {true, false}) {
        for (const NoRastreio* animal : g.doTipo(QStringLiteral("animal"))) {
            if (animal->seguido != seguidos) {
                continue;
            }
            animais.linha({txt(situacao(*animal)),
                           txt(QStringLiteral("Empresa ") + attr(*animal, "empresa")),
                           data(*animal, "data_abate"), txt(attr(*animal, "sequencia")),
                           txt(attr(*animal, "numero")), txt(attr(*animal, "lote_abate")),
                           txt(attr(*animal, "destino")), num(animal->peso),
                           txt(attr(*animal, "idade")), txt(attr(*animal, "qualidade"))});
        }
        for (const NoRastreio* parceiro : g.doTipo(QStringLiteral("parceiro"))) {
            if (parceiro->seguido != seguidos) {
                continue;
            }
            animais.linha({txt(situacao(*parceiro)),
                           txt(QStringLiteral("SIF %1 %2")
                                   .arg(attr(*parceiro, "sif"), attr(*parceiro, "parceiro"))
                                   .trimmed()),
                           data(*parceiro, "data_abate"), txt(attr(*parceiro, "sequencia")),
                           txt(attr(*parceiro, "numero")), Value(), Value(), Value(), Value(),
                           Value()});
        }
    }
    return std::move(animais).dados();
}

} // namespace

std::vector<qint64> leRecolhidos(const QString& texto) {
    std::vector<qint64> numeros;
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    for (const QString& parte : texto.split(separador, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = parte.toLongLong(&ok);
        if (!ok || n <= 0) {
            throw RecolhidoRecusado(QStringLiteral("Lote recolhido inválido: \"%1\" (informe números de "
                                                   "caixa ou de lote separados por vírgula).")
                                        .arg(parte)
                                        .toStdString());
        }
        numeros.push_back(n);
    }
    return numeros;
}

SecoesRastreio montaSecoes(const Rastreio& rastreio, const QString& usuario,
                           const std::vector<qint64>& recolhidos) {
    const GrafoRastreio& g = rastreio.grafo;
    const Vizinhos v(g);
    SecoesRastreio s;
    // The two longest tables, a row a quarter and a row an animal, are built on another thread
    // while this one builds the rest: from here on the trace is only read.
    auto quartosEAnimais = std::async(std::launch::async, [&g, &v] {
        return std::pair(tabelaDosQuartos(g, v), tabelaDosAnimais(g));
    });

    auto notasDoPedido = [&](const QString& pedido) {
        QStringList notas;
        for (const ArestaRastreio* a : v.de(pedido)) {
            if (tipoDe(a->para) == QLatin1String("nota")) {
                notas << g.procura(a->para)->rotulo.mid(3);
            }
        }
        return notas;
    };
    auto clienteDoPedido = [&](const QString& pedido) -> const NoRastreio* {
        for (const ArestaRastreio* a : v.de(pedido)) {
            if (tipoDe(a->para) == QLatin1String("cliente")) {
                return g.procura(a->para);
            }
        }
        return nullptr;
    };

    Tabela clientes{{"CLIENTE", FieldType::Text},
                    {"PEDIDOS", FieldType::Text},
                    {"NOTAS", FieldType::Text},
                    {"FATURAMENTO", FieldType::Text},
                    {"PESO", FieldType::Float64, kEscalaKg}};
    for (const NoRastreio* cliente : g.doTipo(QStringLiteral("cliente"))) {
        QStringList pedidos, notas, datas;
        for (const ArestaRastreio* a : v.para(cliente->id)) {
            const NoRastreio* pedido = g.procura(a->de);
            pedidos << attr(*pedido, "numero");
            notas << notasDoPedido(pedido->id);
            datas << attr(*pedido, "data_faturamento");
        }
        clientes.linha({txt(cliente->rotulo), txt(juntaUnicos(pedidos)), txt(juntaUnicos(notas)),
                        txt(juntaUnicos(datas)), num(cliente->peso)});
    }
    s.clientes = std::move(clientes).dados();

    Tabela expedicoes{{"PEDIDO", FieldType::Text},     {"EMPRESA", FieldType::Text},
                      {"CLIENTE", FieldType::Text},    {"ROMANEIO", FieldType::Text},
                      {"FATURAMENTO", FieldType::DateTime}, {"NOTAS", FieldType::Text},
                      {"CONTEUDO", FieldType::Text},   {"PESO", FieldType::Float64, kEscalaKg}};
    for (const NoRastreio* pedido : g.doTipo(QStringLiteral("pedido"))) {
        qint64 quartos = 0;
        qint64 lotes = 0;
        for (const ArestaRastreio* a : v.para(pedido->id)) {
            (tipoDe(a->de) == QLatin1String("quarto") ? quartos : lotes) += 1;
        }
        QStringList conteudo;
        if (lotes > 0) {
            conteudo << QStringLiteral("%1 lote(s) de produto").arg(lotes);
        }
        if (quartos > 0) {
            conteudo << QStringLiteral("%1 quarto(s) inteiro(s)").arg(quartos);
        }
        const NoRastreio* cliente = clienteDoPedido(pedido->id);
        expedicoes.linha({txt(attr(*pedido, "numero")), txt(attr(*pedido, "empresa")),
                          txt(cliente != nullptr ? cliente->rotulo : QString()),
                          txt(attr(*pedido, "romaneio")), data(*pedido, "data_faturamento"),
                          txt(notasDoPedido(pedido->id).join(QStringLiteral(", "))),
                          txt(conteudo.join(QStringLiteral(", "))), num(pedido->peso)});
    }
    s.expedicoes = std::move(expedicoes).dados();

    Tabela lotesProduto{{"OP", FieldType::Text},      {"DATA_PRODUCAO", FieldType::DateTime},
                        {"PRODUTO", FieldType::Text}, {"RASTREABILIDADE", FieldType::Text},
                        {"DESTINO", FieldType::Text}, {"CAIXAS", FieldType::Float64},
                        {"PESO", FieldType::Float64, kEscalaKg}, {"PEDIDOS", FieldType::Text}};
    for (const NoRastreio* lote : g.doTipo(QStringLiteral("lote_produto"))) {
        QStringList pedidos;
        for (const ArestaRastreio* a : v.de(lote->id)) {
            pedidos << attr(*g.procura(a->para), "numero");
        }
        lotesProduto.linha({txt(attr(*lote, "op")), data(*lote, "data_producao"),
                            txt(lote->rotulo), txt(attr(*lote, "rastreabilidade")),
                            txt(attr(*lote, "destino")),
                            num(lote->atributos.value(QStringLiteral("caixas")).toDouble()),
                            num(lote->peso), txt(juntaUnicos(pedidos))});
    }
    s.lotesProduto = std::move(lotesProduto).dados();

    Tabela lotesProducao{{"OP", FieldType::Text},
                         {"DESCRICAO", FieldType::Text},
                         {"DATA_PRODUCAO", FieldType::DateTime},
                         {"QUARTOS_SUSPEITOS", FieldType::Float64},
                         {"COMPARTILHADOS", FieldType::Float64},
                         {"PESO_ENTRADAS", FieldType::Float64, kEscalaKg},
                         {"PESO_SUSPEITO", FieldType::Float64, kEscalaKg},
                         {"PARTE_SUSPEITA", FieldType::Float64, 1},
                         {"LOTES_PRODUTO", FieldType::Float64},
                         {"PESO_PRODUZIDO", FieldType::Float64, kEscalaKg},
                         {"RENDIMENTO", FieldType::Float64, 1}};
    for (const NoRastreio* lote : g.doTipo(QStringLiteral("lote_producao"))) {
        qint64 quartos = 0;
        qint64 compartilhados = 0;
        double suspeito = 0;
        for (const ArestaRastreio* a : v.para(lote->id)) {
            const bool doSuspeito = tipoDe(a->de) == QLatin1String("quarto");
            (doSuspeito ? quartos : compartilhados) += 1;
            suspeito += doSuspeito ? a->peso : 0;
        }
        qint64 produtos = 0;
        double produzido = 0;
        for (const ArestaRastreio* a : v.de(lote->id)) {
            ++produtos;
            produzido += a->peso;
        }
        lotesProducao.linha({txt(attr(*lote, "op")), txt(attr(*lote, "descricao")),
                             data(*lote, "data_producao"), num(static_cast<double>(quartos)),
                             num(static_cast<double>(compartilhados)), num(lote->peso),
                             num(suspeito), lote->peso > 0 ? num(100.0 * suspeito / lote->peso) : Value(),
                             num(static_cast<double>(produtos)), num(produzido),
                             lote->peso > 0 ? num(100.0 * produzido / lote->peso) : Value()});
    }
    s.lotesProducao = std::move(lotesProducao).dados();

    // Per client, what was shipped and what is still out there: a box recovered (by its number
    // or its lot) or back in the plant is closed; an invoice stays open while one of its order's
    // boxes is.
    std::set<qint64> pedidosRecolhidos(recolhidos.begin(), recolhidos.end());
    std::set<qint64> achados;
    struct Aberto {
        Figura expedido, recolhido, aberto;
        QStringList notas, notasAbertas;
    };
    std::map<QString, Aberto> porCliente;
    std::map<QString, bool> pedidoAberto;
    for (const CaixaExpedida& e : rastreio.expedidas) {
        const NoRastreio* cliente = clienteDoPedido(e.pedido);
        Aberto& a = porCliente[cliente != nullptr ? cliente->id : QString()];
        a.expedido.soma(e.peso);
        const qint64 numeroCaixa = e.caixa.toLongLong();
        bool recolhida = e.devolvida;
        for (const qint64 n : {numeroCaixa, e.lote}) {
            if (pedidosRecolhidos.count(n) > 0) {
                achados.insert(n);
                recolhida = true;
            }
        }
        (recolhida ? a.recolhido : a.aberto).soma(e.peso);
        pedidoAberto[e.pedido] = pedidoAberto[e.pedido] || !recolhida;
    }
    QStringList perdidos;
    for (const qint64 n : pedidosRecolhidos) {
        if (achados.count(n) == 0) {
            perdidos << QString::number(n);
        }
    }
    if (!perdidos.isEmpty()) {
        throw RecolhidoRecusado(QStringLiteral("Recolhido que o rastreio não expediu: %1. Informe o número "
                                               "da caixa ou do lote de um quarto ou caixa expedido.")
                                    .arg(perdidos.join(QStringLiteral(", ")))
                                    .toStdString());
    }
    Tabela recolhimento{{"CLIENTE", FieldType::Text},           {"CAIXAS_EXPEDIDAS", FieldType::Float64},
                        {"PESO_EXPEDIDO", FieldType::Float64, kEscalaKg},  {"NOTAS", FieldType::Text},
                        {"CAIXAS_RECOLHIDAS", FieldType::Float64}, {"PESO_RECOLHIDO", FieldType::Float64, kEscalaKg},
                        {"CAIXAS_EM_ABERTO", FieldType::Float64}, {"PESO_EM_ABERTO", FieldType::Float64, kEscalaKg},
                        {"NOTAS_EM_ABERTO", FieldType::Text}};
    Figura emAberto;
    for (const NoRastreio* cliente : g.doTipo(QStringLiteral("cliente"))) {
        const auto achado = porCliente.find(cliente->id);
        if (achado == porCliente.end()) {
            continue;
        }
        const Aberto& a = achado->second;
        QStringList notas, notasAbertas;
        for (const ArestaRastreio* aresta : v.para(cliente->id)) {
            for (const QString& nota : notasDoPedido(aresta->de)) {
                notas << nota;
                if (pedidoAberto[aresta->de] && !nota.contains(QStringLiteral("cancelada"))) {
                    notasAbertas << nota;
                }
            }
        }
        recolhimento.linha({txt(cliente->rotulo), num(static_cast<double>(a.expedido.quantidade)),
                            num(a.expedido.peso), txt(juntaUnicos(notas)),
                            num(static_cast<double>(a.recolhido.quantidade)), num(a.recolhido.peso),
                            num(static_cast<double>(a.aberto.quantidade)), num(a.aberto.peso),
                            txt(juntaUnicos(notasAbertas))});
        emAberto.quantidade += a.aberto.quantidade;
        emAberto.peso += a.aberto.peso;
    }
    s.recolhimento = std::move(recolhimento).dados();

    // What to hold: the quarters and boxes of the trace still in the plant, by where they stand;
    // one a row for machines, the boxes of a lot in one place on one line for the page.
    const std::vector<ItemEmEstoque> itens = itensEmEstoque(rastreio);
    Tabela emEstoque{{"CAMARA", FieldType::Text},   {"ENDERECO", FieldType::Text},
                     {"TIPO", FieldType::Text},     {"CAIXA", FieldType::Text},
                     {"PRODUTO", FieldType::Text},  {"ORIGEM", FieldType::Text},
                     {"SITUACAO", FieldType::Text}, {"DATA", FieldType::DateTime},
                     {"PESO", FieldType::Float64, kEscalaKg}};
    const auto tipoDoItem = [](const ItemEmEstoque& i) {
        return i.quarto ? QStringLiteral("Quarto") : QStringLiteral("Caixa");
    };
    for (const ItemEmEstoque& i : itens) {
        emEstoque.linha({txt(i.camara), txt(i.endereco), txt(tipoDoItem(i)), txt(i.caixa), txt(i.produto),
                         txt(i.origem), txt(i.situacao), dia(i.data), num(i.peso)});
    }
    s.emEstoque = std::move(emEstoque).dados();
    Tabela emEstoqueAgrupado{{"CAMARA", FieldType::Text},   {"ENDERECO", FieldType::Text},
                             {"TIPO", FieldType::Text},     {"CAIXAS", FieldType::Text},
                             {"QUANTIDADE", FieldType::Float64},
                             {"PRODUTO", FieldType::Text},  {"ORIGEM", FieldType::Text},
                             {"SITUACAO", FieldType::Text}, {"DATA", FieldType::DateTime},
                             {"PESO", FieldType::Float64, kEscalaKg}};
    for (const LinhaEmEstoque& l : agrupaEmEstoque(itens, rastreio.caixas)) {
        const ItemEmEstoque& i = l.item;
        emEstoqueAgrupado.linha({txt(i.camara), txt(i.endereco), txt(tipoDoItem(i)), txt(l.caixas),
                                 num(static_cast<double>(l.quantidade)), txt(i.produto), txt(i.origem),
                                 txt(i.situacao), dia(i.data), num(l.peso)});
    }
    s.emEstoqueAgrupado = std::move(emEstoqueAgrupado).dados();

    // The mass balance, level by level: what came in, where it went, what no record explains.
    const BalancoRastreio& b = s.figuras = balancoDoRastreio(rastreio);
    Tabela balanco{{"NIVEL", FieldType::Text},      {"MOVIMENTO", FieldType::Text},
                   {"QUANTIDADE", FieldType::Float64}, {"PESO", FieldType::Float64, kEscalaKg},
                   {"PERCENTUAL", FieldType::Float64, 1}, {"ALERTA", FieldType::Text}};
    auto parte = [](double kg, double de) { return de > 0 ? num(100.0 * kg / de) : Value(); };
    auto movimento = [&](const char* nivel, const char* oque, const Figura& f, double de) {
        balanco.linha({txt(QString::fromUtf8(nivel)), txt(QString::fromUtf8(oque)),
                       num(static_cast<double>(f.quantidade)), num(f.peso), parte(f.peso, de), Value()});
    };
    auto diferenca = [&](const char* nivel, double kg, double de) {
        balanco.linha({txt(QString::fromUtf8(nivel)), txt(QStringLiteral("Diferença sem registro que a explique")),
                       Value(), num(kg), parte(kg, de),
                       diferencaSignificativa(kg) ? txt(QStringLiteral("VERIFICAR")) : Value()});
    };
    const char* quartosSuspeitos = "Quartos dos suspeitos";
    movimento(quartosSuspeitos, "Entrada (peso dos quartos)", b.quartos, b.quartos.peso);
    movimento(quartosSuspeitos, "Desossados (peso na desossa)", b.desossados, b.quartos.peso);
    movimento(quartosSuspeitos, "Expedidos inteiros (peso na carga)", b.expedidosInteiros, b.quartos.peso);
    movimento(quartosSuspeitos, "Devolvidos (de volta à planta)", b.quartosDevolvidos, b.quartos.peso);
    movimento(quartosSuspeitos, "Em estoque", b.quartosEmEstoque, b.quartos.peso);
    diferenca(quartosSuspeitos, b.diferencaQuartos(), b.quartos.peso);
    const char* lotes = "Lotes de produção";
    movimento(lotes, "Entradas (todos os animais)", b.lotesProducao, b.lotesProducao.peso);
    balanco.linha({txt(QString::fromUtf8(lotes)), txt(QStringLiteral("Entradas dos suspeitos")), Value(),
                   num(b.entradasSuspeitas), parte(b.entradasSuspeitas, b.lotesProducao.peso), Value()});
    movimento(lotes, "Produto feito (rendimento)", b.lotesProduto, b.lotesProducao.peso);
    const char* produto = "Produto feito";
    movimento(produto, "Caixas feitas", b.caixas, b.lotesProduto.peso);
    movimento(produto, "Expedidas", b.caixasExpedidas, b.lotesProduto.peso);
    movimento(produto, "Devolvidas (de volta à planta)", b.caixasDevolvidas, b.lotesProduto.peso);
    movimento(produto, "Em estoque", b.caixasEmEstoque, b.lotesProduto.peso);
    diferenca(produto, b.diferencaProduto(), b.lotesProduto.peso);
    s.balanco = std::move(balanco).dados();

    // The first page: how many things, and how much, at each level.
    auto conta = [&](const char* tipo, auto filtro) {
        qint64 n = 0;
        double peso = 0;
        for (const NoRastreio* no : g.doTipo(QString::fromLatin1(tipo))) {
            if (filtro(*no)) {
                ++n;
                peso += no->peso;
            }
        }
        return std::make_pair(n, peso);
    };
    const auto seguidos = [](const NoRastreio& no) { return no.seguido; };
    const auto naoSeguidos = [](const NoRastreio& no) { return !no.seguido; };
    auto nivel = [&](const char* nome, std::pair<qint64, double> contagem, bool comPeso = true) {
        s.contagens.push_back(ContagemNivel{QString::fromUtf8(nome), contagem.first,
                                            comPeso ? contagem.second : 0});
    };
    nivel("Animais suspeitos", conta("animal", seguidos));
    nivel("Animais de parceiros suspeitos (rastreio para no parceiro)",
          conta("parceiro", seguidos), false);
    // Partners' animals sharing a batch are among those listed and not followed.
    const auto proprios = conta("animal", naoSeguidos);
    const auto deParceiros = conta("parceiro", naoSeguidos);
    nivel("Animais no mesmo lote (listados, não seguidos)",
          {proprios.first + deParceiros.first, proprios.second});
    auto figura = [](const Figura& f) { return std::make_pair(f.quantidade, f.peso); };
    nivel("Quartos", figura(b.quartos));
    nivel("Lotes de produção", figura(b.lotesProducao));
    nivel("Lotes de produto", figura(b.lotesProduto));
    nivel("Pedidos", figura(b.pedidos));
    nivel("Notas fiscais", {b.notas.quantidade + b.notasCanceladas.quantidade, b.notas.peso});
    nivel("Notas fiscais canceladas", figura(b.notasCanceladas), false);
    nivel("Clientes", figura(b.clientes));
    nivel("Em estoque — bloquear (quartos e caixas na planta)", figura(b.emEstoque()));
    nivel("Em aberto nos clientes (caixas e quartos não recolhidos)", figura(emAberto));
    nivel("Diferença sem registro que a explique (quartos; produto)",
          {0, b.diferencaQuartos() + b.diferencaProduto()});

    Tabela resumo{{"INICIO", FieldType::Text}, {"USUARIO", FieldType::Text}, {"SIF", FieldType::Text},
                  {"REGRA", FieldType::Text}, {"EVIDENCIA", FieldType::Text}};
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    resumo.linha({txt(rastreio.inicio.descricao()), txt(usuario), Value(), txt(rastreio.inicio.regra()),
                  txt(QStringLiteral("Feito em %1 por %2, do início acima; concluído em %3 s")
                          .arg(rastreio.feitoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), usuario,
                               local.toString(rastreio.segundos, 'f', 1)))});
    s.resumo = std::move(resumo).dados();
    std::tie(s.quartos, s.animais) = quartosEAnimais.get();
    return s;
}
