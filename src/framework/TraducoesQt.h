#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Qt's own texts (standard buttons, the print dialog, the command-line help) in Brazilian
// Portuguese, like every text of ours, whatever the machine's language. Header only: the host
// program uses it too, without linking the library's code.
//
// The translator is a child of the application object and goes with it (deleting it earlier
// uninstalls it). Null when Qt's Portuguese catalogue is not installed (Debian's
// qt6-translations-l10n): Qt's texts then stay in English.
inline QTranslator* instalaTraducoesDoQt(QCoreApplication* aplicacao) {
    auto* traducao = new QTranslator(aplicacao);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return nullptr;
    }
    QCoreApplication::installTranslator(traducao);
    return traducao;
}
