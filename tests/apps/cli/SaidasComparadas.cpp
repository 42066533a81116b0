#include "SaidasComparadas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testescli {

std::map<QString, QByteArray> saidasDaPasta(const QString& pasta) {
    static const QRegularExpression impressao(
        QStringLiteral("\"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d(:\\d\\d)?\""));
    static const QRegularExpression feitoEm(QStringLiteral(
        "Feito em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (.*); concluído em [\\d,]+ s"));
    std::map<QString, QByteArray> lidas;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
        QFile arquivo(QDir(pasta).filePath(nome));
        if (arquivo.open(QIODevice::ReadOnly)) {
            lidas[nome] = arquivo.readAll();
            if (nome.endsWith(QStringLiteral(".saida"))) {
                lidas[nome] =
                    QString::fromUtf8(lidas[nome])
                        .replace(impressao, QStringLiteral("\"impresso\""))
                        .replace(feitoEm,
                                 QStringLiteral("Feito em (data) \\1; concluído em (tempo)"))
                        .toUtf8();
            }
        }
    }
    return lidas;
}

void esperaSaidasIguais(const std::map<QString, QByteArray>& primeira,
                        const std::map<QString, QByteArray>& segunda) {
    ASSERT_EQ(primeira.size(), segunda.size());
    for (const auto& [nome, conteudo] : primeira) {
        const auto outra = segunda.find(nome);
        ASSERT_NE(outra, segunda.end()) << nome.toStdString();
        const QByteArray& daOutra = outra->second;
        qsizetype i = 0;
        while (i < conteudo.size() && i < daOutra.size() && conteudo[i] == daOutra[i]) {
            ++i;
        }
        EXPECT_TRUE(conteudo == daOutra)
            << nome.toStdString() << " differs at byte " << i << ": \""
            << conteudo.mid(std::max<qsizetype>(0, i - 60), 120).toStdString() << "\" / \""
            << daOutra.mid(std::max<qsizetype>(0, i - 60), 120).toStdString() << "\"";
    }
}

} // namespace testescli
