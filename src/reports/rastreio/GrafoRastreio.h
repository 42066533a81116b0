#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <unordered_map>
#include <vector>

// A recall trace as a graph another tool can read: what was reached (animals, partners'
// animals, quarters, production batches, product lots, client orders, invoices, clients) and
// how each thing led to the next. Node ids are "tipo:chave" ("animal:17",
// "lote_producao:100@2026-12-10"); each node and edge is kept once.
// A node id hashed, for maps keyed by ids.
struct HashDeId {
    std::size_t operator()(const QString& id) const noexcept { return qHash(id); }
};

struct NoRastreio {
    QString id;
    QString tipo;
    QString rotulo;      // what a person reads
    double peso = 0;     // kg
    bool seguido = true; // false: listed because it shares a batch, not followed further
    QJsonObject atributos;
};

struct ArestaRastreio {
    QString de;
    QString para;
    double peso = 0; // kg that went along it; 0 when not known
};

class GrafoRastreio {
public:
    // Adds the node, or returns the one of the same id.
    NoRastreio& no(const QString& tipo, const QString& chave);
    bool tem(const QString& id) const { return m_indice.count(id) > 0; }
    const NoRastreio* procura(const QString& id) const;
    NoRastreio* altera(const QString& id);
    // Adds the edge once; a second one between the same nodes adds its weight.
    void liga(const QString& de, const QString& para, double peso = 0);

    const std::vector<NoRastreio>& nos() const { return m_nos; }
    const std::vector<ArestaRastreio>& arestas() const { return m_arestas; }
    // The nodes of a kind, in the order they were reached.
    std::vector<const NoRastreio*> doTipo(const QString& tipo) const;

    // {"nodes":[{"id","type","label","kg","followed",...attributes}],"edges":[{"from","to","kg"}]},
    // the attributes by their English terms and dates in ISO (VocabularioRastreio).
    QJsonObject json() const;

private:
    // Hashed: a day's trace looks tens of thousands of ids up, and ordered maps compared
    // whole strings at every step.
    struct HashDoPar {
        std::size_t operator()(const std::pair<QString, QString>& par) const noexcept {
            return qHashMulti(0, par.first, par.second);
        }
    };
    std::vector<NoRastreio> m_nos;
    std::unordered_map<QString, std::size_t, HashDeId> m_indice;
    std::vector<ArestaRastreio> m_arestas;
    std::unordered_map<std::pair<QString, QString>, std::size_t, HashDoPar> m_indiceArestas;
};

QString chaveNo(const QString& tipo, const QString& chave);
