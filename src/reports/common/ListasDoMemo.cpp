#include "ListasDoMemo.h"

#include "RotinasBanco.h"

#include <QSet>
#include <QStringList>

bool InsereListaTextos(qint32 chave, const QString& memo) {
    LimpaClausulaIn(chave);
    QSet<QString> escritos;
    for (const QString& linha : memo.split(QLatin1Char('\n'))) {
        const QString codigo = linha.trimmed();
        if (codigo.isEmpty() || escritos.contains(codigo)) {
            continue;
        }
        InsereClausulaIn(chave, platform::data::Value::text(codigo));
        escritos.insert(codigo);
    }
    return !escritos.isEmpty();
}

QString TextoListaDoMemo(const QString& prefixo, const QString& memo, const QString& semLinhas) {
    if (memo.trimmed().isEmpty()) {
        return prefixo + semLinhas;
    }
    QString texto = prefixo;
    const QStringList linhas = memo.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty()) {
            continue;
        }
        if (i > 0) {
            texto += QStringLiteral(", ");
        }
        texto += linhas[i].trimmed();
    }
    return texto;
}
