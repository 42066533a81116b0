#include "U_Global_Library.h"

#include "ConfiguracaoSessao.h"
#include "platform/data/Query.h"
#include "platform/productdb/ProductDatabase.h"

#include <QLocale>

TGlobal_Library* Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(QObject* owner)
    : QObject(owner) {
    // The product database's routines are called by their Oracle names, whatever the engine.
    platform::productdb::useProductDatabase(DBXConnection);
    DBXConnection.setAfterConnect(
        [this](platform::data::Connection& conexao) { DBXConnectionAfterConnect(conexao); });
}

TGlobal_Library::~TGlobal_Library() {
    DBXConnection.close();
}

double TGlobal_Library::empresaPadrao(const QString& texto) {
    QLocale local;
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valor = local.toDouble(texto, &ok);
    return ok ? valor : 0.0;
}

void TGlobal_Library::DBXConnectionAfterConnect(platform::data::Connection& conexao) {
    // The query is a local: released on every way out, the failing one included.
    platform::data::Query consulta(&conexao);
    consulta.setSql(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") +
                    ConfiguracaoSessao::senhaPapel());
    consulta.execSql();
    consulta.setSql(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    consulta.execSql();
    consulta.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    consulta.paramByName(QStringLiteral("empresa"))
        .setAsFloat(empresaPadrao(conexao.parameter(QStringLiteral("DEFAULT COMPANY"))));
    consulta.execSql();
}
