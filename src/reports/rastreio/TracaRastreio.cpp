#include "TracaRastreio.h"

#include "ConsultaParalela.h"
#include "ConsultasRastreio.h"
#include "DataCurta.h"
#include "RotinasBanco.h"
#include "U_Global_Library.h"
#include "platform/data/Query.h"

#include <QElapsedTimer>
#include <map>
#include <set>

using platform::data::DataSet;
using platform::data::Query;
using platform::data::Value;

namespace {

// The session's key lists the trace fills, each once per run.
enum Lista : qint32 {
    kAnimais = 11,
    kParceiros = 12,
    kQuartos = 13,
    kOrdens = 14,
    kPedidos = 15,
    kAnimaisDescritos = 16,
    kParceirosDescritos = 17,
};

using Chaves = std::set<qint64>;

Query consulta(const char* sql) {
    Query q(&Global_Library->DBXConnection);
    q.setSql(QString::fromUtf8(sql));
    return q;
}

DataSet abre(Query& q) {
    q.open();
    return q.takeResult();
}

DataSet abre(const char* sql) {
    Query q = consulta(sql);
    return abre(q);
}

void escreve(qint32 lista, const Chaves& chaves) {
    std::vector<double> numeros(chaves.begin(), chaves.end());
    EscreveClausulaIn(lista, numeros);
}

// Statements whose key lists are already written, started on a second session while this one
// goes on; taken in their order. When no second session opens, each runs here when taken (the
// lists it reads stay as they were when it was started).
class Adiante {
public:
    Adiante(std::vector<const char*> sqls, const std::vector<qint32>& listas) {
        for (const char* sql : sqls) {
            m_consultas.push_back(consulta(sql));
        }
        std::vector<const Query*> modelos;
        for (const Query& q : m_consultas) {
            modelos.push_back(&q);
        }
        m_paralela = ConsultaParalela::inicia(modelos, listas);
    }
    DataSet toma(std::size_t indice) {
        return m_paralela ? m_paralela->resultado(indice) : abre(m_consultas.at(indice));
    }

private:
    std::vector<Query> m_consultas;
    std::unique_ptr<ConsultaParalela> m_paralela;
};

// A column's place by its name, remembered for the name: the trace reads every cell of tens of
// thousands of rows, and finding each by its name was a good part of its time. The place is
// checked against the data set at hand (the same name stands elsewhere in another query).
int coluna(const DataSet& d, const char* campo) {
    thread_local std::map<const char*, int> lugares;
    const auto achado = lugares.find(campo);
    const std::vector<platform::data::Field>& campos = d.fields();
    if (achado != lugares.end() && achado->second < static_cast<int>(campos.size()) &&
        campos[static_cast<std::size_t>(achado->second)].name.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) {
        return achado->second;
    }
    const int lugar = d.requireField(QString::fromLatin1(campo));
    lugares[campo] = lugar;
    return lugar;
}

qint64 id(const DataSet& d, qsizetype linha, const char* campo) {
    return static_cast<qint64>(d.value(linha, coluna(d, campo)).toDouble());
}
double numero(const DataSet& d, qsizetype linha, const char* campo) {
    return d.value(linha, coluna(d, campo)).toDouble();
}
QString texto(const DataSet& d, qsizetype linha, const char* campo) {
    return d.value(linha, coluna(d, campo)).toString();
}
QDate dia(const DataSet& d, qsizetype linha, const char* campo) {
    return d.value(linha, coluna(d, campo)).toDateTime().date();
}

QString iso(const QDate& data) {
    return data.toString(Qt::ISODate);
}
QString inteiro(double n) {
    return QString::number(n, 'f', 0);
}

// What the start names: animals, partners' animals, quarter lots, production orders, client
// orders. Throws InicioRecusado when it names nothing, or several records it should not.
struct Sementes {
    Chaves animais, parceiros, quartos, ordens, pedidos;
};

[[noreturn]] void varios(const QString& oque, const QStringList& achados, const QString& pede) {
    throw InicioRecusado(QStringLiteral("%1 corresponde a %2 registros:\n%3\n%4")
                             .arg(oque)
                             .arg(achados.size())
                             .arg(achados.join(QLatin1Char('\n')), pede)
                             .toStdString());
}

// What narrowed a start that found nothing, for its message (" abatido em 19/11/2026 na
// empresa 1"): the user sees that the date and company asked for were taken.
QString restricoes(const QDate& data, double empresa, const char* verboData) {
    QString texto;
    if (data.isValid()) {
        texto += QStringLiteral(" %1 %2").arg(QString::fromUtf8(verboData), dataCurta(data));
    }
    if (empresa != 0) {
        texto += QStringLiteral(" na empresa %1").arg(inteiro(empresa));
    }
    return texto;
}

QStringList animaisAchados(const DataSet& d) {
    QStringList linhas;
    for (qsizetype r = 0; r < d.recordCount(); ++r) {
        linhas << QStringLiteral("  empresa %1, abate %2, sequência %3, número %4")
                      .arg(inteiro(numero(d, r, "CODIGO_EMPRESA")),
                           dataCurta(dia(d, r, "DATA_ABATE")),
                           inteiro(numero(d, r, "SEQUENCIA_ABATE")), texto(d, r, "NUMERO"));
    }
    return linhas;
}

Sementes resolve(const InicioRastreio& inicio) {
    Sementes s;
    switch (inicio.tipo) {
    case InicioRastreio::Tipo::Nenhum:
        throw InicioRecusado("Informe por onde começar o rastreio.");
    case InicioRastreio::Tipo::Brinco: {
        Query q = consulta(ConsultasRastreio::Q_InicioBrinco);
        q.paramByName(QStringLiteral("NUMERO")).setAsString(inicio.brinco.trimmed());
        q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(inicio.empresa);
        q.paramByName(QStringLiteral("FILTRAR_DATA")).setAsInteger(inicio.data.isValid() ? 1 : 0);
        q.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(inicio.data.isValid() ? inicio.data : QDate(1899, 12, 30));
        const DataSet d = abre(q);
        if (d.isEmpty()) {
            throw InicioRecusado(QStringLiteral("Nenhum animal com o brinco ou número %1%2.")
                                     .arg(inicio.brinco.trimmed(),
                                          restricoes(inicio.data, inicio.empresa, "abatido em"))
                                     .toStdString());
        }
        if (d.recordCount() > 1) {
            varios(QStringLiteral("O brinco ou número %1").arg(inicio.brinco.trimmed()),
                   animaisAchados(d), QStringLiteral("Informe também a data do abate ou a empresa."));
        }
        s.animais.insert(id(d, 0, "ID_REGISTRO_ABATE"));
        break;
    }
    case InicioRastreio::Tipo::Abate: {
        Query q = consulta(ConsultasRastreio::Q_InicioAbate);
        q.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(inicio.data);
        q.paramByName(QStringLiteral("SEQUENCIA")).setAsFloat(inicio.numero);
        q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(inicio.empresa);
        const DataSet d = abre(q);
        if (d.isEmpty()) {
            throw InicioRecusado(QStringLiteral("Nenhum animal abatido em %1 com a sequência %2%3.")
                                     .arg(dataCurta(inicio.data), inteiro(inicio.numero),
                                          restricoes({}, inicio.empresa, ""))
                                     .toStdString());
        }
        if (d.recordCount() > 1) {
            varios(QStringLiteral("A sequência %1 do abate de %2")
                       .arg(inteiro(inicio.numero), dataCurta(inicio.data)),
                   animaisAchados(d), QStringLiteral("Informe também a empresa."));
        }
        s.animais.insert(id(d, 0, "ID_REGISTRO_ABATE"));
        break;
    }
    case InicioRastreio::Tipo::LoteProducao: {
        Query q = consulta(ConsultasRastreio::Q_InicioOrdem);
        q.paramByName(QStringLiteral("OP")).setAsFloat(inicio.numero);
        q.paramByName(QStringLiteral("DATA_PRODUCAO")).setAsDate(inicio.data);
        if (abre(q).isEmpty()) {
            throw InicioRecusado(
                QStringLiteral("Nenhum lote de produção da O.P. %1 em %2.")
                    .arg(inteiro(inicio.numero), dataCurta(inicio.data))
                    .toStdString());
        }
        s.ordens.insert(static_cast<qint64>(inicio.numero));
        break;
    }
    case InicioRastreio::Tipo::Rastreabilidade: {
        CodigoRastreabilidade codigo;
        if (!leCodigoRastreabilidade(inicio.codigo, codigo)) {
            throw InicioRecusado(QStringLiteral("Código de rastreabilidade inválido: \"%1\" (use "
                                                "SSSS-DD/MM/AAAA-EE, como nas etiquetas).")
                                     .arg(inicio.codigo)
                                     .toStdString());
        }
        Query q = consulta(ConsultasRastreio::Q_InicioCodigo);
        q.paramByName(QStringLiteral("SIF")).setAsFloat(codigo.sif);
        q.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(codigo.abate);
        q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(codigo.empresa);
        // As the labels print it, whatever the zeros the user typed.
        q.paramByName(QStringLiteral("CODIGO"))
            .setAsString(QStringLiteral("%1-%2-%3")
                             .arg(codigo.sif, 4, 10, QLatin1Char('0'))
                             .arg(dataCurta(codigo.abate))
                             .arg(codigo.empresa, 2, 10, QLatin1Char('0')));
        const DataSet d = abre(q);
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            if (const qint64 a = id(d, r, "ANIMAL"); a != 0) {
                s.animais.insert(a);
            }
            if (const qint64 p = id(d, r, "PARCEIRO"); p != 0) {
                s.parceiros.insert(p);
            }
            if (const qint64 op = id(d, r, "OP"); op != 0) {
                s.ordens.insert(op);
            }
        }
        if (s.animais.empty() && s.parceiros.empty() && s.ordens.empty()) {
            throw InicioRecusado(
                QStringLiteral("Nenhum quarto nem lote de produto com o código de rastreabilidade %1.")
                    .arg(inicio.codigo.trimmed())
                    .toStdString());
        }
        break;
    }
    case InicioRastreio::Tipo::Pedido: {
        Query q = consulta(ConsultasRastreio::Q_InicioPedido);
        q.paramByName(QStringLiteral("NUMERO")).setAsFloat(inicio.numero);
        q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(inicio.empresa);
        const DataSet d = abre(q);
        if (d.isEmpty()) {
            throw InicioRecusado(
                QStringLiteral("Nenhum pedido de número %1%2.")
                    .arg(inteiro(inicio.numero), restricoes({}, inicio.empresa, ""))
                    .toStdString());
        }
        if (d.recordCount() > 1) {
            QStringList achados;
            for (qsizetype r = 0; r < d.recordCount(); ++r) {
                achados << QStringLiteral("  empresa %1, faturado em %2, cliente %3")
                               .arg(inteiro(numero(d, r, "CODIGO_EMPRESA")),
                                    dataCurta(dia(d, r, "DATA_FATURAMENTO")), texto(d, r, "CLIENTE"));
            }
            varios(QStringLiteral("O pedido %1").arg(inteiro(inicio.numero)), achados,
                   QStringLiteral("Informe também a empresa."));
        }
        s.pedidos.insert(id(d, 0, "SEQUENCIAL_PEDIDO"));
        break;
    }
    case InicioRastreio::Tipo::Nota: {
        Query q = consulta(ConsultasRastreio::Q_InicioNota);
        q.paramByName(QStringLiteral("NUMERO")).setAsFloat(inicio.numero);
        q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(inicio.empresa);
        const DataSet d = abre(q);
        if (d.isEmpty()) {
            throw InicioRecusado(QStringLiteral("Nenhuma nota fiscal de número %1%2.")
                                     .arg(inteiro(inicio.numero),
                                          restricoes({}, inicio.empresa, ""))
                                     .toStdString());
        }
        std::set<qint64> pedidos;
        QStringList achados;
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            pedidos.insert(id(d, r, "SEQUENCIAL_PEDIDO"));
            achados << QStringLiteral("  empresa %1, série %2, emitida em %3, pedido %4%5")
                           .arg(inteiro(numero(d, r, "CODIGO_EMPRESA")), texto(d, r, "SERIE"),
                                dataCurta(dia(d, r, "DATA_EMISSAO")),
                                inteiro(numero(d, r, "NUMERO_PEDIDO")),
                                numero(d, r, "CANCELADA") == 1 ? QStringLiteral(" (cancelada)")
                                                               : QString());
        }
        if (pedidos.size() > 1) {
            varios(QStringLiteral("A nota fiscal %1").arg(inteiro(inicio.numero)), achados,
                   QStringLiteral("Informe também a empresa."));
        }
        s.pedidos = pedidos;
        break;
    }
    }
    return s;
}

// One row per order, day, lot and animal of what was weighed into the orders of key list 14.
struct Entradas {
    DataSet linhas;
    void acrescentaDonos(Chaves& animais, Chaves& parceiros) const {
        for (qsizetype r = 0; r < linhas.recordCount(); ++r) {
            if (const qint64 a = id(linhas, r, "ANIMAL"); a != 0) {
                animais.insert(a);
            }
            if (const qint64 p = id(linhas, r, "PARCEIRO"); p != 0) {
                parceiros.insert(p);
            }
        }
    }
};

Entradas leEntradas(const Chaves& ordens) {
    escreve(kOrdens, ordens);
    return Entradas{abre(ConsultasRastreio::Q_Entradas)};
}

QString chaveLote(qint64 op, const QDate& data) {
    return QStringLiteral("%1@%2").arg(op).arg(iso(data));
}

class Montagem {
public:
    explicit Montagem(Rastreio& r)
        : g(r.grafo) {}

    void animais(const Chaves& suspeitos, const Chaves& compartilhados) {
        Chaves todos = suspeitos;
        todos.insert(compartilhados.begin(), compartilhados.end());
        escreve(kAnimaisDescritos, todos);
        const DataSet d = abre(ConsultasRastreio::Q_Animais);
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            const qint64 a = id(d, r, "ID_REGISTRO_ABATE");
            NoRastreio& no = g.no(QStringLiteral("animal"), QString::number(a));
            no.seguido = suspeitos.count(a) > 0;
            no.peso = numero(d, r, "PESO_CARCACA");
            no.rotulo = QStringLiteral("%1 seq. %2 (empresa %3)")
                            .arg(dataCurta(dia(d, r, "DATA_ABATE")),
                                 inteiro(numero(d, r, "SEQUENCIA_ABATE")),
                                 inteiro(numero(d, r, "CODIGO_EMPRESA")));
            no.atributos = QJsonObject{
                {QStringLiteral("empresa"), numero(d, r, "CODIGO_EMPRESA")},
                {QStringLiteral("data_abate"), dataCurta(dia(d, r, "DATA_ABATE"))},
                {QStringLiteral("sequencia"), numero(d, r, "SEQUENCIA_ABATE")},
                {QStringLiteral("numero"), texto(d, r, "NUMERO")},
                {QStringLiteral("lote_abate"), texto(d, r, "LOTE_ABATE")},
                {QStringLiteral("destino"), texto(d, r, "DESTINO")},
                {QStringLiteral("idade"), texto(d, r, "IDADE")},
                {QStringLiteral("qualidade"), texto(d, r, "QUALIDADE")},
            };
        }
    }

    void parceiros(const Chaves& suspeitos, const Chaves& compartilhados) {
        Chaves todos = suspeitos;
        todos.insert(compartilhados.begin(), compartilhados.end());
        escreve(kParceirosDescritos, todos);
        const DataSet d = abre(ConsultasRastreio::Q_Parceiros);
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            const qint64 p = id(d, r, "ID_RECEPCAO_ITEM_RASTREADO");
            NoRastreio& no = g.no(QStringLiteral("parceiro"), QString::number(p));
            no.seguido = suspeitos.count(p) > 0;
            no.rotulo = QStringLiteral("SIF %1 seq. %2").arg(texto(d, r, "SIF"),
                                                             texto(d, r, "SEQUENCIA_ABATE"));
            no.atributos = QJsonObject{
                {QStringLiteral("sif"), numero(d, r, "SIF")},
                {QStringLiteral("sequencia"), numero(d, r, "SEQUENCIA_ABATE")},
                {QStringLiteral("numero"), texto(d, r, "NUMERO")},
                {QStringLiteral("parceiro"), texto(d, r, "PARCEIRO")},
                {QStringLiteral("data_recepcao"), dataCurta(dia(d, r, "DATA_RECEPCAO"))},
                {QStringLiteral("data_abate"), dataCurta(dia(d, r, "DATA_ABATE"))},
            };
        }
    }

    GrafoRastreio& g;
};

// One run of the trace, step by step: each step reads what the ones before it left.
class Traco {
public:
    explicit Traco(Rastreio& r)
        : g(r.grafo), m_rastreio(r) {}

    // Backwards: what the start holds names its animals.
    void voltaAosSuspeitos() {
        if (!s.pedidos.empty()) {
            escreve(kPedidos, s.pedidos);
            const DataSet origem = abre(ConsultasRastreio::Q_OrigemPedidos);
            for (qsizetype r = 0; r < origem.recordCount(); ++r) {
                if (const qint64 op = id(origem, r, "ID_TABELA_PCP"); op != 0) {
                    s.ordens.insert(op);
                } else {
                    s.quartos.insert(id(origem, r, "ID_LOTE_ENTRADA"));
                }
            }
        }
        if (!s.quartos.empty()) {
            escreve(kQuartos, s.quartos);
            const DataSet donos = abre(ConsultasRastreio::Q_DonosDosQuartos);
            for (qsizetype r = 0; r < donos.recordCount(); ++r) {
                if (const qint64 a = id(donos, r, "ANIMAL"); a != 0) {
                    s.animais.insert(a);
                }
                if (const qint64 p = id(donos, r, "PARCEIRO"); p != 0) {
                    s.parceiros.insert(p);
                }
            }
        }
        if (!s.ordens.empty()) {
            leEntradas(s.ordens).acrescentaDonos(s.animais, s.parceiros);
        }
    }

    // Forwards from the suspects: their quarters, the orders that weighed them in, what those
    // orders made and the client orders that took it. Only reads; the graph is built after.
    void avancaAosLotesEExpedicoes() {
        escreve(kAnimais, s.animais);
        escreve(kParceiros, s.parceiros);
        quartos = abre(ConsultasRastreio::Q_Quartos);
        Chaves lotesQuartos;
        for (qsizetype r = 0; r < quartos.recordCount(); ++r) {
            lotesQuartos.insert(id(quartos, r, "ID_LOTE_ENTRADA"));
        }
        escreve(kQuartos, lotesQuartos);
        destinos = abre(ConsultasRastreio::Q_Destinos);
        ordens = s.ordens;
        pedidos = s.pedidos;
        for (qsizetype r = 0; r < destinos.recordCount(); ++r) {
            const QString destino = texto(destinos, r, "DESTINO");
            if (destino == QLatin1String("D")) {
                ordens.insert(id(destinos, r, "OP"));
            } else if (destino == QLatin1String("E")) {
                pedidos.insert(id(destinos, r, "SEQUENCIAL_PEDIDO"));
            }
        }
        escreve(kOrdens, ordens);
        Adiante lotesDasOrdens({ConsultasRastreio::Q_LotesProduto, ConsultasRastreio::Q_ExpedicaoLotes},
                               {kOrdens});
        entradas = Entradas{abre(ConsultasRastreio::Q_Entradas)};
        lotes = lotesDasOrdens.toma(0);
        expedicoes = lotesDasOrdens.toma(1);
        for (qsizetype r = 0; r < expedicoes.recordCount(); ++r) {
            pedidos.insert(id(expedicoes, r, "SEQUENCIAL_PEDIDO"));
        }
        // The orders and client orders are now known: the boxes they made and loaded are read
        // beside the graph's steps.
        escreve(kPedidos, pedidos);
        caixas = std::make_unique<Adiante>(
            std::vector<const char*>{ConsultasRastreio::Q_CaixasProduto, ConsultasRastreio::Q_CaixasExpedidas},
            std::vector<qint32>{kOrdens, kPedidos});
    }

    // Who else is in the same orders: listed, not followed.
    void listaCompartilhados() {
        entradas.acrescentaDonos(animaisCompartilhados, parceirosCompartilhados);
        for (qint64 a : s.animais) {
            animaisCompartilhados.erase(a);
        }
        for (qint64 p : s.parceiros) {
            parceirosCompartilhados.erase(p);
        }
        Montagem montagem(m_rastreio);
        montagem.animais(s.animais, animaisCompartilhados);
        montagem.parceiros(s.parceiros, parceirosCompartilhados);
    }

    // Quarters, from their animals: a lot of several animals' quarters gives each an equal part.
    void ligaQuartosAosAnimais() {
        std::map<qint64, int> donos;
        for (qsizetype r = 0; r < quartos.recordCount(); ++r) {
            ++donos[id(quartos, r, "ID_LOTE_ENTRADA")];
        }
        for (qsizetype r = 0; r < quartos.recordCount(); ++r) {
            const qint64 lote = id(quartos, r, "ID_LOTE_ENTRADA");
            NoRastreio& no = g.no(QStringLiteral("quarto"), QString::number(lote));
            no.peso = numero(quartos, r, "PESO");
            no.rotulo = QStringLiteral("%1 - %2").arg(texto(quartos, r, "CODIGO_PRODUTO"),
                                                      texto(quartos, r, "DESCRICAO"));
            no.atributos = QJsonObject{
                {QStringLiteral("especie"), texto(quartos, r, "ESPECIE_MOVIMENTO")},
                {QStringLiteral("caixa"), texto(quartos, r, "NUMERO_CAIXA")},
                {QStringLiteral("data_producao"), dataCurta(dia(quartos, r, "DATA_PRODUCAO"))},
                {QStringLiteral("quantidade"), numero(quartos, r, "QUANTIDADE")},
                {QStringLiteral("data_abate"), dataCurta(dia(quartos, r, "DATA_ABATE"))},
                {QStringLiteral("camara"), texto(quartos, r, "CAMARA")},
                {QStringLiteral("endereco"), texto(quartos, r, "ENDERECO")},
            };
            const QString quarto = no.id;
            const double parte = no.peso / donos[lote];
            if (const qint64 a = id(quartos, r, "ANIMAL"); a != 0) {
                g.liga(chaveNo(QStringLiteral("animal"), QString::number(a)), quarto, parte);
            }
            if (const qint64 p = id(quartos, r, "PARCEIRO"); p != 0) {
                g.liga(chaveNo(QStringLiteral("parceiro"), QString::number(p)), quarto, parte);
            }
        }
    }

    // Production batches: every production date of an order's lots; an order that made
    // nothing yet, the days its inputs were weighed.
    void criaLotesDeProducao() {
        std::set<qint64> lotesSemProducao;
        for (qint64 op : ordens) {
            diasDaOrdem[op];
        }
        for (qsizetype r = 0; r < lotes.recordCount(); ++r) {
            diasDaOrdem[id(lotes, r, "OP")].insert(dia(lotes, r, "DATA_PRODUCAO"));
        }
        for (qsizetype r = 0; r < entradas.linhas.recordCount(); ++r) {
            const qint64 op = id(entradas.linhas, r, "OP");
            if (diasDaOrdem[op].empty() || lotesSemProducao.count(op) > 0) {
                lotesSemProducao.insert(op);
                diasDaOrdem[op].insert(dia(entradas.linhas, r, "DATA"));
            }
        }
        for (const auto& [op, dias] : diasDaOrdem) {
            for (const QDate& data : dias) {
                NoRastreio& no = g.no(QStringLiteral("lote_producao"), chaveLote(op, data));
                no.rotulo = QStringLiteral("O.P. %1 de %2").arg(op).arg(dataCurta(data));
                no.atributos[QStringLiteral("op")] = static_cast<double>(op);
                no.atributos[QStringLiteral("data_producao")] = dataCurta(data);
            }
        }
        for (const auto& [op, dias] : diasDaOrdem) {
            lotesPorOrdem[op] = lotesDaOrdem(op);
        }
    }

    // Inputs of each batch: the suspects' quarters are tied later, by their fate; the animals
    // sharing the batch are tied here.
    void ligaEntradasAosLotes() {
        for (qsizetype r = 0; r < entradas.linhas.recordCount(); ++r) {
            const QStringList& lotesDaEntrada = lotesPorOrdem[id(entradas.linhas, r, "OP")];
            const double peso = numero(entradas.linhas, r, "PESO");
            QString de;
            if (const qint64 a = id(entradas.linhas, r, "ANIMAL");
                a != 0 && animaisCompartilhados.count(a) > 0) {
                de = chaveNo(QStringLiteral("animal"), QString::number(a));
            } else if (const qint64 p = id(entradas.linhas, r, "PARCEIRO");
                       p != 0 && parceirosCompartilhados.count(p) > 0) {
                de = chaveNo(QStringLiteral("parceiro"), QString::number(p));
            }
            // An input feeds every batch of its order: each takes an equal part.
            const double parte = peso / static_cast<double>(lotesDaEntrada.size());
            for (const QString& lp : lotesDaEntrada) {
                if (!de.isEmpty()) {
                    g.liga(de, lp, parte);
                }
                g.altera(lp)->peso += parte;
            }
        }
    }

    // Product lots, from their batches, and the client orders their boxes went on.
    void ligaLotesDeProduto() {
        for (qsizetype r = 0; r < lotes.recordCount(); ++r) {
            const qint64 op = id(lotes, r, "OP");
            const QDate data = dia(lotes, r, "DATA_PRODUCAO");
            NoRastreio& no = g.no(QStringLiteral("lote_produto"),
                                  chaveLote(id(lotes, r, "ITEM"), data));
            no.peso = numero(lotes, r, "PESO");
            no.rotulo = QStringLiteral("%1 - %2").arg(texto(lotes, r, "CODIGO_PRODUTO"),
                                                      texto(lotes, r, "DESCRICAO_PRODUTO"));
            no.atributos = QJsonObject{
                {QStringLiteral("op"), static_cast<double>(op)},
                {QStringLiteral("data_producao"), dataCurta(data)},
                {QStringLiteral("codigo_produto"), texto(lotes, r, "CODIGO_PRODUTO")},
                {QStringLiteral("rastreabilidade"), texto(lotes, r, "RASTREABILIDADE")},
                {QStringLiteral("destino"), texto(lotes, r, "DESTINO")},
                {QStringLiteral("pecas"), numero(lotes, r, "PECAS")},
                {QStringLiteral("caixas"), numero(lotes, r, "CAIXAS")},
            };
            g.no(QStringLiteral("lote_producao"), chaveLote(op, data))
                .atributos[QStringLiteral("descricao")] = texto(lotes, r, "DESCRICAO_OP");
            g.liga(chaveNo(QStringLiteral("lote_producao"), chaveLote(op, data)), no.id, no.peso);
        }
        for (qsizetype r = 0; r < expedicoes.recordCount(); ++r) {
            g.liga(chaveNo(QStringLiteral("lote_produto"),
                           chaveLote(id(expedicoes, r, "ITEM"),
                                     dia(expedicoes, r, "DATA_PRODUCAO"))),
                   chaveNo(QStringLiteral("pedido"),
                           QString::number(id(expedicoes, r, "SEQUENCIAL_PEDIDO"))),
                   numero(expedicoes, r, "PESO"));
        }
    }

    // Client orders and their clients (tied once the orders' weights are known).
    void lePedidosEClientes() {
        const DataSet dadosPedidos = abre(ConsultasRastreio::Q_Pedidos);
        for (qsizetype r = 0; r < dadosPedidos.recordCount(); ++r) {
            const qint64 seq = id(dadosPedidos, r, "SEQUENCIAL_PEDIDO");
            numeroDoPedido[seq] = texto(dadosPedidos, r, "NUMERO_PEDIDO");
            NoRastreio& no = g.no(QStringLiteral("pedido"), QString::number(seq));
            no.rotulo = QStringLiteral("Pedido %1").arg(texto(dadosPedidos, r, "NUMERO_PEDIDO"));
            no.atributos = QJsonObject{
                {QStringLiteral("numero"), numero(dadosPedidos, r, "NUMERO_PEDIDO")},
                {QStringLiteral("empresa"), numero(dadosPedidos, r, "CODIGO_EMPRESA")},
                {QStringLiteral("romaneio"), texto(dadosPedidos, r, "ROMANEIO")},
                {QStringLiteral("data_faturamento"),
                 dataCurta(dia(dadosPedidos, r, "DATA_FATURAMENTO"))},
            };
            const QString codigoCliente = texto(dadosPedidos, r, "CODIGO_CLIENTE");
            if (!codigoCliente.isEmpty()) {
                NoRastreio& cliente = g.no(QStringLiteral("cliente"), codigoCliente);
                cliente.rotulo =
                    codigoCliente + QStringLiteral(" - ") + texto(dadosPedidos, r, "CLIENTE");
                clienteDoPedido.emplace_back(chaveNo(QStringLiteral("pedido"), QString::number(seq)),
                                             cliente.id);
            }
        }
    }

    // What each quarter became: deboned in an order or shipped whole.
    void ligaDestinosDosQuartos() {
        for (qsizetype r = 0; r < destinos.recordCount(); ++r) {
            const qint64 lote = id(destinos, r, "ID_LOTE_ENTRADA");
            const QString quarto = chaveNo(QStringLiteral("quarto"), QString::number(lote));
            const double peso = numero(destinos, r, "PESO");
            const QString destino = texto(destinos, r, "DESTINO");
            if (destino == QLatin1String("D")) {
                const qint64 op = id(destinos, r, "OP");
                const QStringList lotesDoQuarto = lotesDaOrdem(op);
                for (const QString& lp : lotesDoQuarto) {
                    g.liga(quarto, lp, peso / static_cast<double>(lotesDoQuarto.size()));
                }
                destinoDoQuarto[lote] << QStringLiteral("desossado na O.P. %1 em %2")
                                             .arg(op)
                                             .arg(dataCurta(dia(destinos, r, "DATA")));
            } else if (destino == QLatin1String("V")) {
                g.altera(quarto)->atributos[QStringLiteral("kg_devolvido")] = peso;
                destinoDoQuarto[lote] << QStringLiteral("devolvido em %1")
                                             .arg(dataCurta(dia(destinos, r, "DATA")));
            } else {
                const qint64 pedido = id(destinos, r, "SEQUENCIAL_PEDIDO");
                g.liga(quarto, chaveNo(QStringLiteral("pedido"), QString::number(pedido)), peso);
                destinoDoQuarto[lote] << QStringLiteral("expedido inteiro no pedido %1")
                                             .arg(numeroDoPedido[pedido]);
            }
        }
    }

    // What is in stock: a quarter with no fate, or one that came back from a client.
    void marcaEmEstoque() {
        for (const NoRastreio* quarto : g.doTipo(QStringLiteral("quarto"))) {
            const qint64 lote = quarto->id.section(QLatin1Char(':'), 1).toLongLong();
            NoRastreio* no = g.altera(quarto->id);
            const bool temDestino = destinoDoQuarto.count(lote) > 0;
            no->atributos[QStringLiteral("destino")] =
                temDestino ? destinoDoQuarto[lote].join(QStringLiteral("; ")) : QStringLiteral("em estoque");
            no->atributos[QStringLiteral("situacao")] =
                !temDestino ? QStringLiteral("em estoque")
                : no->atributos.contains(QStringLiteral("kg_devolvido")) ? QStringLiteral("devolvido")
                                                                          : QString();
        }
    }

    // The invoices of the client orders, cancelled ones included.
    void ligaNotasAosPedidos() {
        const DataSet notas = abre(ConsultasRastreio::Q_Notas);
        for (qsizetype r = 0; r < notas.recordCount(); ++r) {
            NoRastreio& no =
                g.no(QStringLiteral("nota"), QString::number(id(notas, r, "ID_NOTA_FISCAL")));
            const bool cancelada = numero(notas, r, "CANCELADA") == 1;
            no.rotulo = QStringLiteral("NF %1/%2%3")
                            .arg(texto(notas, r, "NUMERO_NOTA"), texto(notas, r, "SERIE"),
                                 cancelada ? QStringLiteral(" (cancelada)") : QString());
            no.atributos = QJsonObject{
                {QStringLiteral("numero"), numero(notas, r, "NUMERO_NOTA")},
                {QStringLiteral("serie"), texto(notas, r, "SERIE")},
                {QStringLiteral("data_emissao"), dataCurta(dia(notas, r, "DATA_EMISSAO"))},
                {QStringLiteral("cancelada"), cancelada},
            };
            notaDoPedido.emplace_back(
                chaveNo(QStringLiteral("pedido"), QString::number(id(notas, r, "SEQUENCIAL_PEDIDO"))),
                no.id);
        }
    }

    // The boxes the batches made, and what became of each.
    void leCaixas() {
        const DataSet d = caixas->toma(0);
        m_rastreio.caixas.reserve(static_cast<std::size_t>(d.recordCount()));
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            CaixaRastreio c;
            c.lote = id(d, r, "ID_LOTE_ENTRADA");
            c.producao = dia(d, r, "DATA_PRODUCAO");
            c.loteProduto = chaveNo(QStringLiteral("lote_produto"), chaveLote(id(d, r, "ITEM"), c.producao));
            c.caixa = texto(d, r, "NUMERO_CAIXA");
            c.produto = QStringLiteral("%1 - %2").arg(texto(d, r, "CODIGO_PRODUTO"), texto(d, r, "DESCRICAO"));
            c.peso = numero(d, r, "PESO");
            c.camara = texto(d, r, "CAMARA");
            c.endereco = texto(d, r, "ENDERECO");
            c.expedicoes = static_cast<int>(numero(d, r, "EXPEDICOES"));
            c.devolucoes = static_cast<int>(numero(d, r, "DEVOLUCOES"));
            m_rastreio.caixas.push_back(c);
        }
    }

    // The trace's boxes and quarters, one by one, on the client orders.
    void leCaixasExpedidas() {
        std::map<qint64, bool> doRastreio; // lot -> came back
        for (const CaixaRastreio& c : m_rastreio.caixas) {
            doRastreio[c.lote] = c.situacao() == CaixaRastreio::Situacao::Devolvida;
        }
        for (const NoRastreio* quarto : g.doTipo(QStringLiteral("quarto"))) {
            doRastreio[quarto->id.section(QLatin1Char(':'), 1).toLongLong()] =
                quarto->atributos.value(QStringLiteral("situacao")).toString() == QLatin1String("devolvido");
        }
        const DataSet d = caixas->toma(1);
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            const auto achado = doRastreio.find(id(d, r, "LOTE"));
            if (achado == doRastreio.end()) {
                continue; // another product on the same order
            }
            m_rastreio.expedidas.push_back(
                CaixaExpedida{chaveNo(QStringLiteral("pedido"), QString::number(id(d, r, "SEQUENCIAL_PEDIDO"))), achado->first,
                              texto(d, r, "NUMERO_CAIXA"), numero(d, r, "PESO"), achado->second});
        }
    }

    // Weights that flow on: an order weighs what was loaded on it; its client gets all of it,
    // its invoices share it (a cancelled invoice bills nothing).
    void somaPesos() {
        for (const ArestaRastreio& a : g.arestas()) {
            if (a.para.startsWith(QLatin1String("pedido:"))) {
                g.altera(a.para)->peso += a.peso;
            }
        }
        for (const auto& [pedido, cliente] : clienteDoPedido) {
            const double peso = g.procura(pedido)->peso;
            g.liga(pedido, cliente, peso);
            g.altera(cliente)->peso += peso;
        }
        std::map<QString, int> validas;
        for (const auto& [pedido, nota] : notaDoPedido) {
            validas[pedido] += cancelada(nota) ? 0 : 1;
        }
        for (const auto& [pedido, nota] : notaDoPedido) {
            const double peso =
                cancelada(nota) ? 0 : g.procura(pedido)->peso / static_cast<double>(validas[pedido]);
            g.liga(pedido, nota, peso);
            g.altera(nota)->peso = peso;
        }
    }

    Sementes s;

private:
    bool cancelada(const QString& nota) const {
        return g.procura(nota)->atributos.value(QStringLiteral("cancelada")).toBool();
    }
    QStringList lotesDaOrdem(qint64 op) {
        QStringList ids;
        for (const QDate& data : diasDaOrdem[op]) {
            ids << chaveNo(QStringLiteral("lote_producao"), chaveLote(op, data));
        }
        return ids;
    }

    GrafoRastreio& g;
    Rastreio& m_rastreio;
    // What the forward step read.
    DataSet quartos, destinos, lotes, expedicoes;
    Entradas entradas;
    std::unique_ptr<Adiante> caixas;
    Chaves ordens, pedidos;
    Chaves animaisCompartilhados, parceirosCompartilhados;
    // What the graph's steps share.
    std::map<qint64, std::set<QDate>> diasDaOrdem;
    std::map<qint64, QStringList> lotesPorOrdem;
    std::map<qint64, QString> numeroDoPedido;
    std::map<qint64, QStringList> destinoDoQuarto;
    std::vector<std::pair<QString, QString>> clienteDoPedido, notaDoPedido;
};

} // namespace

Rastreio tracaRastreio(const InicioRastreio& inicio) {
    QElapsedTimer relogio;
    relogio.start();
    Rastreio rastreio;
    rastreio.inicio = inicio;
    rastreio.feitoEm = DataHoraServidor();
    Traco traco(rastreio);
    traco.s = resolve(inicio);
    traco.voltaAosSuspeitos();
    traco.avancaAosLotesEExpedicoes();
    traco.listaCompartilhados();
    traco.ligaQuartosAosAnimais();
    traco.criaLotesDeProducao();
    traco.ligaEntradasAosLotes();
    traco.ligaLotesDeProduto();
    traco.lePedidosEClientes();
    traco.ligaDestinosDosQuartos();
    traco.marcaEmEstoque();
    traco.ligaNotasAosPedidos();
    traco.leCaixas();
    traco.leCaixasExpedidas();
    traco.somaPesos();
    rastreio.segundos = static_cast<double>(relogio.elapsed()) / 1000.0;
    return rastreio;
}

CaixaRastreio::Situacao CaixaRastreio::situacao() const {
    if (expedicoes == 0) {
        return Situacao::EmEstoque;
    }
    return devolucoes >= expedicoes ? Situacao::Devolvida : Situacao::Expedida;
}
