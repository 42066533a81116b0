// The trace as other systems read it, on the trace's small plant and every engine: the JSON's
// keys in one language with ISO dates and kilos on the edges, and the EPCIS 2.0 document read
// back, by a reader of its own here, into the very graph it was written from.
#include "EpcisRastreio.h"
#include "PlantaRastreio.h"
#include "SessaoDeTeste.h"
#include "SharedDatabase.h"
#include "TracaRastreio.h"
#include "VocabularioRastreio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

using testsupport::TempDatabase;
using testsupport::TestEngine;
using Tipo = InicioRastreio::Tipo;

namespace {

const QDate k10{2026, 12, 10};
const QDate k11{2026, 12, 11};

InicioRastreio inicio(Tipo tipo, double numero, QDate data, double empresa, const char* texto) {
    InicioRastreio i;
    i.tipo = tipo;
    i.numero = numero;
    i.data = data;
    i.empresa = empresa;
    i.brinco = QString::fromLatin1(texto);
    i.codigo = QString::fromLatin1(texto);
    return i;
}

// One start of each kind, and the ones whose graphs hold the other roads (two animals in one
// quarter lot, a partner's code, an order shipped whole and in boxes, a cancelled invoice).
std::vector<InicioRastreio> inicios() {
    return {inicio(Tipo::Brinco, 0, {}, 1, "11111111"),
            inicio(Tipo::Brinco, 0, k10, 2, "11111111"),
            inicio(Tipo::Abate, 1, k11, 0, ""),
            inicio(Tipo::LoteProducao, 700, k11, 0, ""),
            inicio(Tipo::LoteProducao, 710, k11, 0, ""),
            inicio(Tipo::Rastreabilidade, 0, {}, 0, "2543-10/12/2026-01"),
            inicio(Tipo::Rastreabilidade, 0, {}, 0, "3333-09/12/2026-01"),
            inicio(Tipo::Pedido, 5001, {}, 1, ""),
            inicio(Tipo::Nota, 118001, {}, 0, "")};
}

class ExportacaoRastreio : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &testsupport::sharedDatabase(GetParam(), QStringLiteral("planta rastreio"),
                                          testesrastreio::criaPlantaRastreio);
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"));
    }
    void TearDown() override { sessao.reset(); }
    TempDatabase* db = nullptr;
    std::unique_ptr<SessaoDeTeste> sessao;
};

QString kg(double peso) {
    return QString::number(std::round(peso * 1000.0) / 1000.0, 'f', 3);
}

// A graph as text a failure shows whole: nodes with their kind, label, kg, followed and
// attributes; edges with their kg.
struct GrafoLido {
    std::set<QString> nos;
    std::set<QString> arestas;
};

GrafoLido doGrafo(const GrafoRastreio& g) {
    GrafoLido l;
    for (const NoRastreio& no : g.nos()) {
        l.nos.insert(QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(no.id, no.tipo, no.rotulo, kg(no.peso))
                         .arg(no.seguido)
                         .arg(QString::fromUtf8(QJsonDocument(no.atributos).toJson(QJsonDocument::Compact))));
    }
    for (const ArestaRastreio& a : g.arestas()) {
        l.arestas.insert(QStringLiteral("%1 -> %2 %3").arg(a.de, a.para, kg(a.peso)));
    }
    return l;
}

QString idDe(const QJsonValue& uri) {
    const QString id = idDaUri(uri.toString());
    EXPECT_FALSE(id.isEmpty()) << uri.toString().toStdString();
    return id;
}

// The EPCIS document read back: the nodes from the master data, the edges from the events.
GrafoLido doDocumento(const QJsonObject& documento) {
    GrafoLido l;
    const QJsonArray vocabularios = documento[QStringLiteral("epcisHeader")][QStringLiteral("epcisMasterData")]
                                             [QStringLiteral("vocabularyList")].toArray();
    for (const QJsonValue& vocabulario : vocabularios) {
        for (const QJsonValue& elemento : vocabulario[QStringLiteral("vocabularyElementList")].toArray()) {
            std::map<QString, QJsonValue> a;
            QJsonObject termos;
            for (const QJsonValue& atributo : elemento[QStringLiteral("attributes")].toArray()) {
                const QString nome = atributo[QStringLiteral("id")].toString();
                EXPECT_TRUE(nome.startsWith(QLatin1String("korva:"))) << nome.toStdString();
                a[nome.mid(6)] = atributo[QStringLiteral("attribute")];
            }
            const QString tipo = a[QStringLiteral("type")].toString();
            for (const auto& [nome, valor] : a) {
                if (nome != QLatin1String("type") && nome != QLatin1String("label") &&
                    nome != QLatin1String("kg") && nome != QLatin1String("followed")) {
                    termos[nome] = valor;
                }
            }
            l.nos.insert(QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(idDe(elemento[QStringLiteral("id")]), tipo,
                                  a[QStringLiteral("label")].toString(),
                                  kg(a[QStringLiteral("kg")].toDouble()))
                             .arg(a[QStringLiteral("followed")].toBool())
                             .arg(QString::fromUtf8(QJsonDocument(atributosImportados(tipo, termos))
                                                        .toJson(QJsonDocument::Compact))));
        }
    }
    auto liga = [&](const QString& de, const QString& para, double peso) {
        EXPECT_TRUE(l.arestas.insert(QStringLiteral("%1 -> %2 %3").arg(de, para, kg(peso))).second)
            << "twice: " << de.toStdString() << " -> " << para.toStdString();
    };
    auto quantidades = [](const QJsonValue& lista) {
        std::vector<std::pair<QString, double>> q;
        for (const QJsonValue& item : lista.toArray()) {
            EXPECT_EQ(item[QStringLiteral("uom")].toString(), QStringLiteral("KGM"));
            q.emplace_back(idDe(item[QStringLiteral("epcClass")]), item[QStringLiteral("quantity")].toDouble());
        }
        return q;
    };
    for (const QJsonValue& e : documento[QStringLiteral("epcisBody")][QStringLiteral("eventList")].toArray()) {
        const QString tipo = e[QStringLiteral("type")].toString();
        if (tipo == QLatin1String("TransformationEvent")) {
            const auto entradas = quantidades(e[QStringLiteral("inputQuantityList")]);
            const auto saidas = quantidades(e[QStringLiteral("outputQuantityList")]);
            if (e[QStringLiteral("transformationID")].isString()) {
                const QString lote = idDe(e[QStringLiteral("transformationID")]);
                for (const auto& [id, peso] : entradas) {
                    liga(id, lote, peso);
                }
                for (const auto& [id, peso] : saidas) {
                    liga(lote, id, peso);
                }
            } else {
                for (const auto& [de, peso] : entradas) {
                    for (const auto& saida : saidas) {
                        liga(de, saida.first, peso);
                    }
                }
            }
        } else if (tipo == QLatin1String("AggregationEvent")) {
            const QString pai = idDe(e[QStringLiteral("parentID")]);
            for (const auto& [id, peso] : quantidades(e[QStringLiteral("childQuantityList")])) {
                liga(id, pai, peso);
            }
        } else if (e[QStringLiteral("bizStep")].toString() == QLatin1String("shipping")) {
            const QString pedido = idDe(e[QStringLiteral("epcList")].toArray().at(0));
            std::map<QString, double> pesos;
            for (const QJsonValue& p : e[QStringLiteral("korva:kg")].toArray()) {
                pesos[idDe(p[QStringLiteral("korva:to")])] = p[QStringLiteral("korva:kg")].toDouble();
            }
            for (const QJsonValue& t : e[QStringLiteral("bizTransactionList")].toArray()) {
                if (t[QStringLiteral("type")].toString() == QLatin1String("inv")) {
                    const QString nota = idDe(t[QStringLiteral("bizTransaction")]);
                    liga(pedido, nota, pesos.at(nota));
                }
            }
            for (const QJsonValue& d : e[QStringLiteral("destinationList")].toArray()) {
                EXPECT_EQ(d[QStringLiteral("type")].toString(), QStringLiteral("owning_party"));
                const QString cliente = idDe(d[QStringLiteral("destination")]);
                liga(pedido, cliente, pesos.at(cliente));
            }
        }
    }
    return l;
}

// Every start: the document, written out and parsed again, is the graph: every node with its
// kind, label, kg and attributes, every edge with its kg, nothing more.
TEST_P(ExportacaoRastreio, TheEpcisDocumentReadBackIsTheGraph) {
    const QDateTime criacao(QDate(2026, 12, 17), QTime(14, 30), QTimeZone(-3 * 3600));
    for (const InicioRastreio& i : inicios()) {
        SCOPED_TRACE(i.descricao().toStdString());
        const Rastreio r = tracaRastreio(i);
        const QJsonObject documento =
            QJsonDocument::fromJson(QJsonDocument(documentoEpcis(r, criacao)).toJson()).object();
        const GrafoLido esperado = doGrafo(r.grafo);
        const GrafoLido lido = doDocumento(documento);
        EXPECT_EQ(lido.nos, esperado.nos);
        EXPECT_EQ(lido.arestas, esperado.arestas);
    }
}

// What a reader of EPCIS relies on: the envelope, every event's kind, time and business step
// from the CBV, and the deboning, loading and shipping of one batch as the plant recorded them.
TEST_P(ExportacaoRastreio, TheEpcisEventsSayWhatHappenedInTheStandardsTerms) {
    const Rastreio r = tracaRastreio(inicio(Tipo::LoteProducao, 700, k11, 0, ""));
    const QDateTime criacao(QDate(2026, 12, 17), QTime(14, 30), QTimeZone(-3 * 3600));
    const QJsonObject d = documentoEpcis(r, criacao);
    EXPECT_EQ(d[QStringLiteral("type")].toString(), QStringLiteral("EPCISDocument"));
    EXPECT_EQ(d[QStringLiteral("schemaVersion")].toString(), QStringLiteral("2.0"));
    EXPECT_EQ(d[QStringLiteral("creationDate")].toString(), QStringLiteral("2026-12-17T17:30:00Z"));
    EXPECT_TRUE(d[QStringLiteral("@context")].toArray().at(0).toString().startsWith(
        QLatin1String("https://ref.gs1.org/standards/epcis/")));
    const QStringList passos{QStringLiteral("commissioning"), QStringLiteral("loading"),
                             QStringLiteral("shipping"), QStringLiteral("other")};
    static const QRegularExpression momento(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    static const QRegularExpression deslocamento(QStringLiteral("^[+-]\\d{2}:\\d{2}$"));
    std::map<QString, QJsonObject> porChave;
    for (const QJsonValue& v : d[QStringLiteral("epcisBody")][QStringLiteral("eventList")].toArray()) {
        const QJsonObject e = v.toObject();
        EXPECT_TRUE(momento.match(e[QStringLiteral("eventTime")].toString()).hasMatch());
        EXPECT_TRUE(deslocamento.match(e[QStringLiteral("eventTimeZoneOffset")].toString()).hasMatch());
        EXPECT_TRUE(passos.contains(e[QStringLiteral("bizStep")].toString()));
        const QString tipo = e[QStringLiteral("type")].toString();
        QString chave = tipo;
        if (e.contains(QStringLiteral("transformationID"))) {
            chave += QLatin1Char(' ') + e[QStringLiteral("transformationID")].toString();
        } else if (e.contains(QStringLiteral("parentID"))) {
            chave += QLatin1Char(' ') + e[QStringLiteral("parentID")].toString();
        } else if (e[QStringLiteral("bizStep")].toString() == QLatin1String("shipping")) {
            chave += QLatin1Char(' ') + e[QStringLiteral("epcList")].toArray().at(0).toString();
        } else {
            chave += QLatin1Char(' ') +
                     e[QString::fromLatin1(tipo == QLatin1String("ObjectEvent") ? "quantityList" : "outputQuantityList")]
                         .toArray().at(0)[QStringLiteral("epcClass")].toString();
        }
        EXPECT_TRUE(porChave.emplace(chave, e).second) << chave.toStdString();
    }
    const auto evento = [&](const char* chave) {
        const auto achado = porChave.find(QString::fromLatin1(chave));
        EXPECT_NE(achado, porChave.end()) << chave;
        return achado == porChave.end() ? QJsonObject() : achado->second;
    };
    const auto lista = [](const QJsonValue& quantidades) {
        QStringList l;
        for (const QJsonValue& q : quantidades.toArray()) {
            l << q[QStringLiteral("epcClass")].toString().mid(19) + QLatin1Char(' ') +
                     kg(q[QStringLiteral("quantity")].toDouble());
        }
        l.sort();
        return l;
    };
    // Slaughter: the carcass commissioned on its day, in kilos.
    const QJsonObject abate = evento("ObjectEvent urn:korva:rastreio:animal:1");
    EXPECT_EQ(abate[QStringLiteral("action")].toString(), QStringLiteral("ADD"));
    EXPECT_TRUE(abate[QStringLiteral("eventTime")].toString().startsWith(QLatin1String("2026-12-10T00:00:00")));
    EXPECT_EQ(lista(abate[QStringLiteral("quantityList")]), QStringList{QStringLiteral("animal:1 251.000")});
    // Deboning: the quarters weighed into the batch in, the product lots out.
    const QJsonObject desossa =
        evento("TransformationEvent urn:korva:rastreio:lote_producao:700@2026-12-11");
    EXPECT_EQ(lista(desossa[QStringLiteral("outputQuantityList")]),
              (QStringList{QStringLiteral("lote_produto:7000@2026-12-11 23.500"),
                           QStringLiteral("lote_produto:7001@2026-12-11 25.000")}));
    EXPECT_EQ(lista(desossa[QStringLiteral("inputQuantityList")]).size(), 4);
    // Loading: a box and a whole quarter on order 5001's shipment, each with its kilos.
    const QJsonObject carga = evento("AggregationEvent urn:korva:rastreio:pedido:801");
    EXPECT_EQ(carga[QStringLiteral("action")].toString(), QStringLiteral("ADD"));
    EXPECT_EQ(lista(carga[QStringLiteral("childQuantityList")]),
              (QStringList{QStringLiteral("lote_produto:7000@2026-12-11 11.900"),
                           QStringLiteral("quarto:102 49.900")}));
    // Shipping: to its client, under its order and both its invoices (one cancelled).
    const QJsonObject expedicao = evento("ObjectEvent urn:korva:rastreio:pedido:801");
    EXPECT_EQ(expedicao[QStringLiteral("bizStep")].toString(), QStringLiteral("shipping"));
    EXPECT_EQ(expedicao[QStringLiteral("action")].toString(), QStringLiteral("OBSERVE"));
    EXPECT_TRUE(expedicao[QStringLiteral("eventTime")].toString().startsWith(QLatin1String("2026-12-12")));
    QStringList transacoes;
    for (const QJsonValue& t : expedicao[QStringLiteral("bizTransactionList")].toArray()) {
        transacoes << t[QStringLiteral("type")].toString() + QLatin1Char(' ') +
                          t[QStringLiteral("bizTransaction")].toString().mid(19);
    }
    EXPECT_EQ(transacoes, (QStringList{QStringLiteral("po pedido:801"), QStringLiteral("inv nota:1"),
                                       QStringLiteral("inv nota:2")}));
    EXPECT_EQ(expedicao[QStringLiteral("destinationList")].toArray().at(0)[QStringLiteral("destination")]
                  .toString(),
              QStringLiteral("urn:korva:rastreio:cliente:501"));
}

// The JSON: keys in one language (the vocabulary's terms beside the JSON's own), dates in ISO,
// and the kilos of the edges the graph weighs.
TEST_P(ExportacaoRastreio, TheJsonSpeaksOneLanguage) {
    QStringList chaves = termosDoVocabulario();
    chaves << QStringLiteral("id") << QStringLiteral("type") << QStringLiteral("label")
           << QStringLiteral("kg") << QStringLiteral("followed");
    static const QRegularExpression dataCurta(QStringLiteral("\\d{2}/\\d{2}/\\d{4}"));
    for (const InicioRastreio& i : inicios()) {
        SCOPED_TRACE(i.descricao().toStdString());
        const QJsonObject json = tracaRastreio(i).grafo.json();
        EXPECT_EQ(QStringList(json.keys()), (QStringList{QStringLiteral("edges"), QStringLiteral("nodes")}));
        for (const QJsonValue& no : json[QStringLiteral("nodes")].toArray()) {
            for (const QString& chave : no.toObject().keys()) {
                EXPECT_TRUE(chaves.contains(chave)) << chave.toStdString();
                if (chave.endsWith(QLatin1String("_date"))) {
                    EXPECT_FALSE(dataCurta.match(no[chave].toString()).hasMatch())
                        << no[chave].toString().toStdString();
                }
            }
        }
        for (const QJsonValue& aresta : json[QStringLiteral("edges")].toArray()) {
            EXPECT_EQ(aresta.toObject().keys(),
                      (QStringList{QStringLiteral("from"), QStringLiteral("kg"), QStringLiteral("to")}));
        }
    }
    const QJsonObject json = tracaRastreio(inicio(Tipo::LoteProducao, 700, k11, 0, "")).grafo.json();
    std::map<QString, double> pesos;
    for (const QJsonValue& a : json[QStringLiteral("edges")].toArray()) {
        pesos[a[QStringLiteral("from")].toString() + QStringLiteral(" -> ") + a[QStringLiteral("to")].toString()] =
            a[QStringLiteral("kg")].toDouble();
    }
    EXPECT_DOUBLE_EQ(pesos[QStringLiteral("quarto:102 -> pedido:801")], 49.9);
    EXPECT_DOUBLE_EQ(pesos[QStringLiteral("lote_produto:7000@2026-12-11 -> pedido:801")], 11.9);
    EXPECT_DOUBLE_EQ(pesos[QStringLiteral("lote_producao:700@2026-12-11 -> lote_produto:7000@2026-12-11")], 23.5);
    for (const QJsonValue& no : json[QStringLiteral("nodes")].toArray()) {
        if (no[QStringLiteral("id")].toString() == QLatin1String("animal:1")) {
            EXPECT_EQ(no[QStringLiteral("slaughter_date")].toString(), QStringLiteral("2026-12-10"));
            EXPECT_EQ(no[QStringLiteral("number")].toString(), QStringLiteral("11111111"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, ExportacaoRastreio, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
