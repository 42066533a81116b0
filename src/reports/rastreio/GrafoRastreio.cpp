#include "GrafoRastreio.h"

#include "VocabularioRastreio.h"

#include <QJsonArray>
#include <cmath>

namespace {

double kg(double peso) {
    return std::round(peso * 1000.0) / 1000.0;
}

} // namespace

QString chaveNo(const QString& tipo, const QString& chave) {
    return tipo + QLatin1Char(':') + chave;
}

NoRastreio& GrafoRastreio::no(const QString& tipo, const QString& chave) {
    const QString id = chaveNo(tipo, chave);
    const auto achado = m_indice.find(id);
    if (achado != m_indice.end()) {
        return m_nos[achado->second];
    }
    m_indice.emplace(id, m_nos.size());
    m_nos.push_back(NoRastreio{id, tipo, {}, 0, true, {}});
    return m_nos.back();
}

const NoRastreio* GrafoRastreio::procura(const QString& id) const {
    const auto achado = m_indice.find(id);
    return achado == m_indice.end() ? nullptr : &m_nos[achado->second];
}

NoRastreio* GrafoRastreio::altera(const QString& id) {
    const auto achado = m_indice.find(id);
    return achado == m_indice.end() ? nullptr : &m_nos[achado->second];
}

void GrafoRastreio::liga(const QString& de, const QString& para, double peso) {
    const auto chave = std::make_pair(de, para);
    const auto achada = m_indiceArestas.find(chave);
    if (achada != m_indiceArestas.end()) {
        m_arestas[achada->second].peso += peso;
        return;
    }
    m_indiceArestas.emplace(chave, m_arestas.size());
    m_arestas.push_back(ArestaRastreio{de, para, peso});
}

std::vector<const NoRastreio*> GrafoRastreio::doTipo(const QString& tipo) const {
    std::vector<const NoRastreio*> nos;
    for (const NoRastreio& no : m_nos) {
        if (no.tipo == tipo) {
            nos.push_back(&no);
        }
    }
    return nos;
}

QJsonObject GrafoRastreio::json() const {
    QJsonArray nos;
    for (const NoRastreio& no : m_nos) {
        QJsonObject objeto = atributosExportados(no);
        objeto[QStringLiteral("id")] = no.id;
        objeto[QStringLiteral("type")] = no.tipo;
        objeto[QStringLiteral("label")] = no.rotulo;
        objeto[QStringLiteral("kg")] = kg(no.peso);
        objeto[QStringLiteral("followed")] = no.seguido;
        nos.append(objeto);
    }
    QJsonArray arestas;
    for (const ArestaRastreio& aresta : m_arestas) {
        arestas.append(QJsonObject{{QStringLiteral("from"), aresta.de},
                                   {QStringLiteral("to"), aresta.para},
                                   {QStringLiteral("kg"), kg(aresta.peso)}});
    }
    return QJsonObject{{QStringLiteral("nodes"), nos}, {QStringLiteral("edges"), arestas}};
}
