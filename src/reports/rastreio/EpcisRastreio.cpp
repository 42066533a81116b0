#include "EpcisRastreio.h"

#include "VocabularioRastreio.h"

#include <QJsonArray>
#include <QTimeZone>
#include <QUrl>
#include <cmath>
#include <map>
#include <set>

namespace {

const QString kPrefixo = QStringLiteral("urn:korva:rastreio:");

double kg(double peso) {
    return std::round(peso * 1000.0) / 1000.0;
}

QString tipoDe(const QString& id) {
    return id.section(QLatin1Char(':'), 0, 0);
}

// When a thing happened, as the node's dates say; the document's own moment otherwise.
class Momentos {
public:
    explicit Momentos(const QDateTime& criacao)
        : m_criacao(criacao) {}
    void poe(QJsonObject& evento, const NoRastreio& no) const {
        QDateTime momento = m_criacao;
        for (const char* atributo : {"data_abate", "data_recepcao", "data_producao",
                                     "data_faturamento", "data_emissao"}) {
            const QDate dia = QDate::fromString(
                no.atributos.value(QString::fromLatin1(atributo)).toString(),
                QStringLiteral("dd/MM/yyyy"));
            if (dia.isValid()) {
                momento = QDateTime(dia, QTime(0, 0));
                break;
            }
        }
        const int deslocamento = momento.offsetFromUtc();
        evento[QStringLiteral("eventTime")] = momento.toOffsetFromUtc(deslocamento).toString(Qt::ISODate);
        evento[QStringLiteral("eventTimeZoneOffset")] =
            QStringLiteral("%1%2:%3")
                .arg(deslocamento < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(std::abs(deslocamento) / 3600, 2, 10, QLatin1Char('0'))
                .arg(std::abs(deslocamento) % 3600 / 60, 2, 10, QLatin1Char('0'));
    }

private:
    QDateTime m_criacao;
};

QJsonObject quantidade(const QString& id, double peso) {
    return QJsonObject{{QStringLiteral("epcClass"), uriDoNo(id)},
                       {QStringLiteral("quantity"), kg(peso)},
                       {QStringLiteral("uom"), QStringLiteral("KGM")}};
}

QJsonObject evento(const char* tipo, const char* passo) {
    return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(tipo)},
                       {QStringLiteral("bizStep"), QString::fromLatin1(passo)}};
}

// The node as master data: its kind, label, kilos, whether it was followed, its attributes.
QJsonObject dadosMestres(const NoRastreio& no) {
    QJsonArray atributos{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("korva:type")},
                    {QStringLiteral("attribute"), no.tipo}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("korva:label")},
                    {QStringLiteral("attribute"), no.rotulo}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("korva:kg")},
                    {QStringLiteral("attribute"), kg(no.peso)}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("korva:followed")},
                    {QStringLiteral("attribute"), no.seguido}}};
    const QJsonObject exportados = atributosExportados(no);
    for (auto it = exportados.begin(); it != exportados.end(); ++it) {
        atributos.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("korva:") + it.key()},
                                     {QStringLiteral("attribute"), it.value()}});
    }
    return QJsonObject{{QStringLiteral("id"), uriDoNo(no.id)},
                       {QStringLiteral("attributes"), atributos}};
}

class Eventos {
public:
    Eventos(const GrafoRastreio& g, const QDateTime& criacao)
        : m_g(g)
        , m_momentos(criacao) {
        for (std::size_t i = 0; i < g.arestas().size(); ++i) {
            m_saem[g.arestas()[i].de].push_back(i);
            m_chegam[g.arestas()[i].para].push_back(i);
        }
    }

    QJsonArray todos() {
        for (const NoRastreio& no : m_g.nos()) {
            if (no.tipo == QLatin1String("animal") || no.tipo == QLatin1String("parceiro")) {
                abate(no);
            }
        }
        for (const NoRastreio* quarto : m_g.doTipo(QStringLiteral("quarto"))) {
            quarteio(*quarto);
        }
        for (const NoRastreio* lote : m_g.doTipo(QStringLiteral("lote_producao"))) {
            desossa(*lote);
        }
        for (const NoRastreio* pedido : m_g.doTipo(QStringLiteral("pedido"))) {
            carga(*pedido);
            expedicao(*pedido);
        }
        for (std::size_t i = 0; i < m_g.arestas().size(); ++i) {
            if (m_usadas.count(i) == 0) {
                outra(m_g.arestas()[i]);
            }
        }
        return m_eventos;
    }

private:
    const ArestaRastreio& aresta(std::size_t i) const { return m_g.arestas()[i]; }
    std::vector<std::size_t> livres(const std::map<QString, std::vector<std::size_t>>& indice,
                                    const QString& id) const {
        std::vector<std::size_t> arestas;
        const auto achado = indice.find(id);
        if (achado != indice.end()) {
            for (std::size_t i : achado->second) {
                if (m_usadas.count(i) == 0) {
                    arestas.push_back(i);
                }
            }
        }
        return arestas;
    }
    void acrescenta(QJsonObject e, const NoRastreio& no) {
        m_momentos.poe(e, no);
        m_eventos.append(e);
    }

    void abate(const NoRastreio& no) {
        QJsonObject e = evento("ObjectEvent", "commissioning");
        e[QStringLiteral("action")] = QStringLiteral("ADD");
        e[QStringLiteral("disposition")] = QStringLiteral("active");
        e[QStringLiteral("quantityList")] = QJsonArray{quantidade(no.id, no.peso)};
        acrescenta(e, no);
    }

    void quarteio(const NoRastreio& quarto) {
        const auto entradas = livres(m_chegam, quarto.id);
        if (entradas.empty()) {
            return;
        }
        QJsonArray lista;
        for (std::size_t i : entradas) {
            lista.append(quantidade(aresta(i).de, aresta(i).peso));
            m_usadas.insert(i);
        }
        QJsonObject e = evento("TransformationEvent", "commissioning");
        e[QStringLiteral("inputQuantityList")] = lista;
        e[QStringLiteral("outputQuantityList")] = QJsonArray{quantidade(quarto.id, quarto.peso)};
        acrescenta(e, quarto);
    }

    void desossa(const NoRastreio& lote) {
        QJsonArray entradas;
        for (std::size_t i : livres(m_chegam, lote.id)) {
            entradas.append(quantidade(aresta(i).de, aresta(i).peso));
            m_usadas.insert(i);
        }
        QJsonArray saidas;
        for (std::size_t i : livres(m_saem, lote.id)) {
            saidas.append(quantidade(aresta(i).para, aresta(i).peso));
            m_usadas.insert(i);
        }
        QJsonObject e = evento("TransformationEvent", "commissioning");
        e[QStringLiteral("transformationID")] = uriDoNo(lote.id);
        e[QStringLiteral("inputQuantityList")] = entradas;
        e[QStringLiteral("outputQuantityList")] = saidas;
        acrescenta(e, lote);
    }

    void carga(const NoRastreio& pedido) {
        const auto carregados = livres(m_chegam, pedido.id);
        if (carregados.empty()) {
            return;
        }
        QJsonArray filhos;
        for (std::size_t i : carregados) {
            filhos.append(quantidade(aresta(i).de, aresta(i).peso));
            m_usadas.insert(i);
        }
        QJsonObject e = evento("AggregationEvent", "loading");
        e[QStringLiteral("action")] = QStringLiteral("ADD");
        e[QStringLiteral("parentID")] = uriDoNo(pedido.id);
        e[QStringLiteral("childQuantityList")] = filhos;
        acrescenta(e, pedido);
    }

    void expedicao(const NoRastreio& pedido) {
        QJsonArray transacoes{QJsonObject{{QStringLiteral("type"), QStringLiteral("po")},
                                          {QStringLiteral("bizTransaction"), uriDoNo(pedido.id)}}};
        QJsonArray destinos;
        QJsonArray pesos;
        for (std::size_t i : livres(m_saem, pedido.id)) {
            const ArestaRastreio& a = aresta(i);
            const QString tipo = tipoDe(a.para);
            if (tipo == QLatin1String("nota")) {
                transacoes.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("inv")},
                                              {QStringLiteral("bizTransaction"), uriDoNo(a.para)}});
            } else if (tipo == QLatin1String("cliente")) {
                destinos.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("owning_party")},
                                            {QStringLiteral("destination"), uriDoNo(a.para)}});
            } else {
                continue;
            }
            pesos.append(QJsonObject{{QStringLiteral("korva:to"), uriDoNo(a.para)},
                                     {QStringLiteral("korva:kg"), kg(a.peso)}});
            m_usadas.insert(i);
        }
        QJsonObject e = evento("ObjectEvent", "shipping");
        e[QStringLiteral("action")] = QStringLiteral("OBSERVE");
        e[QStringLiteral("disposition")] = QStringLiteral("in_transit");
        e[QStringLiteral("epcList")] = QJsonArray{uriDoNo(pedido.id)};
        e[QStringLiteral("bizTransactionList")] = transacoes;
        if (!destinos.isEmpty()) {
            e[QStringLiteral("destinationList")] = destinos;
        }
        e[QStringLiteral("korva:kg")] = pesos;
        acrescenta(e, pedido);
    }

    void outra(const ArestaRastreio& a) {
        QJsonObject e = evento("TransformationEvent", "other");
        e[QStringLiteral("inputQuantityList")] = QJsonArray{quantidade(a.de, a.peso)};
        const NoRastreio* para = m_g.procura(a.para);
        e[QStringLiteral("outputQuantityList")] =
            QJsonArray{quantidade(a.para, para != nullptr ? para->peso : 0)};
        acrescenta(e, para != nullptr ? *para : *m_g.procura(a.de));
    }

    const GrafoRastreio& m_g;
    Momentos m_momentos;
    std::map<QString, std::vector<std::size_t>> m_saem, m_chegam;
    std::set<std::size_t> m_usadas;
    QJsonArray m_eventos;
};

} // namespace

QString uriDoNo(const QString& id) {
    return kPrefixo + QString::fromLatin1(QUrl::toPercentEncoding(id, ":@"));
}

QString idDaUri(const QString& uri) {
    if (!uri.startsWith(kPrefixo)) {
        return {};
    }
    return QUrl::fromPercentEncoding(uri.mid(kPrefixo.size()).toLatin1());
}

QJsonObject documentoEpcis(const Rastreio& rastreio, const QDateTime& criacao) {
    QJsonArray elementos;
    for (const NoRastreio& no : rastreio.grafo.nos()) {
        elementos.append(dadosMestres(no));
    }
    const QJsonObject mestres{
        {QStringLiteral("vocabularyList"),
         QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("urn:epcglobal:epcis:vtype:EPCClass")},
                                {QStringLiteral("vocabularyElementList"), elementos}}}}};
    return QJsonObject{
        {QStringLiteral("@context"),
         QJsonArray{QStringLiteral("https://ref.gs1.org/standards/epcis/2.0.0/epcis-context.jsonld"),
                    QJsonObject{{QStringLiteral("korva"), QStringLiteral("urn:korva:rastreio:vocabulario#")}}}},
        {QStringLiteral("type"), QStringLiteral("EPCISDocument")},
        {QStringLiteral("schemaVersion"), QStringLiteral("2.0")},
        {QStringLiteral("creationDate"), criacao.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("epcisHeader"),
         QJsonObject{{QStringLiteral("epcisMasterData"), mestres},
                     {QStringLiteral("korva:start"), rastreio.inicio.descricao()}}},
        {QStringLiteral("epcisBody"),
         QJsonObject{{QStringLiteral("eventList"), Eventos(rastreio.grafo, criacao).todos()}}},
    };
}
