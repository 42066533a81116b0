#include "TextoConexao.h"

#include <QRegularExpression>
#include <QStringList>

TextoConexao::TextoConexao(const QString& texto) {
    static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\r|\n"));
    m_linhas = texto.split(fimDeLinha);
}

QString TextoConexao::valor(const QString& nome) const {
    for (const QString& linha : m_linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual >= 0 && QStringView(linha).left(igual).compare(nome, Qt::CaseInsensitive) == 0) {
            return linha.mid(igual + 1);
        }
    }
    return {};
}
