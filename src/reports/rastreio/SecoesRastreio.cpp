#include "SecoesRastreio.h"

#include <QStringList>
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
        m_celulas.insert(m_celulas.end(), valores.begin(), valores.end());
    }
    DataSet dados() const { return DataSet(m_campos, m_celulas); }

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

// A date attribute ("DD/MM/AAAA") as a date the layout and the CSV each write their way.
Value data(const NoRastreio& no, const char* nome) {
    const QDate dia = QDate::fromString(no.atributos.value(QString::fromLatin1(nome)).toString(),
                                        QStringLiteral("dd/MM/yyyy"));
    return dia.isValid() ? Value::dateTime(dia, QTime(0, 0)) : Value();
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
    std::vector<const ArestaRastreio*> de(const QString& id) const {
        const auto achado = saem.find(id);
        return achado == saem.end() ? std::vector<const ArestaRastreio*>{} : achado->second;
    }
    std::vector<const ArestaRastreio*> para(const QString& id) const {
        const auto achado = chegam.find(id);
        return achado == chegam.end() ? std::vector<const ArestaRastreio*>{} : achado->second;
    }
    std::map<QString, std::vector<const ArestaRastreio*>> saem, chegam;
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

} // namespace

SecoesRastreio montaSecoes(const Rastreio& rastreio, const QString& usuario) {
    const GrafoRastreio& g = rastreio.grafo;
    const Vizinhos v(g);
    SecoesRastreio s;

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
    s.clientes = clientes.dados();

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
    s.expedicoes = expedicoes.dados();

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
    s.lotesProduto = lotesProduto.dados();

    Tabela lotesProducao{{"OP", FieldType::Text},
                         {"DESCRICAO", FieldType::Text},
                         {"DATA_PRODUCAO", FieldType::DateTime},
                         {"QUARTOS_SUSPEITOS", FieldType::Float64},
                         {"COMPARTILHADOS", FieldType::Float64},
                         {"PESO_ENTRADAS", FieldType::Float64, kEscalaKg},
                         {"LOTES_PRODUTO", FieldType::Float64},
                         {"PESO_PRODUZIDO", FieldType::Float64, kEscalaKg}};
    for (const NoRastreio* lote : g.doTipo(QStringLiteral("lote_producao"))) {
        qint64 quartos = 0;
        qint64 compartilhados = 0;
        for (const ArestaRastreio* a : v.para(lote->id)) {
            (tipoDe(a->de) == QLatin1String("quarto") ? quartos : compartilhados) += 1;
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
                             num(static_cast<double>(produtos)), num(produzido)});
    }
    s.lotesProducao = lotesProducao.dados();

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
    s.quartos = quartos.dados();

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
    s.animais = animais.dados();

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
    const auto todos = [](const NoRastreio&) { return true; };
    const auto seguidos = [](const NoRastreio& no) { return no.seguido; };
    const auto naoSeguidos = [](const NoRastreio& no) { return !no.seguido; };
    const auto canceladas = [](const NoRastreio& no) {
        return no.atributos.value(QStringLiteral("cancelada")).toBool();
    };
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
    nivel("Quartos", conta("quarto", todos));
    nivel("Lotes de produção", conta("lote_producao", todos));
    nivel("Lotes de produto", conta("lote_produto", todos));
    nivel("Pedidos", conta("pedido", todos));
    nivel("Notas fiscais", conta("nota", todos), false);
    nivel("Notas fiscais canceladas", conta("nota", canceladas), false);
    nivel("Clientes", conta("cliente", todos));

    Tabela resumo{{"INICIO", FieldType::Text}, {"USUARIO", FieldType::Text}, {"SIF", FieldType::Text}};
    resumo.linha({txt(rastreio.inicio.descricao()), txt(usuario), Value()});
    s.resumo = resumo.dados();
    return s;
}
