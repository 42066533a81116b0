#include "U_Global_Library.h"

#include "CodigoEmpresa.h"
#include "ConfiguracaoSessao.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/productdb/ProductDatabase.h"

#include <QRegularExpression>
#include <functional>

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

namespace {

// The database as a message may name it: a server's connection text without its password.
QString bancoParaMensagem(const QString& banco) {
    static const QRegularExpression senhaNoTexto(
        QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|\\S+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression senhaNaUri(QStringLiteral("(://[^:/@\\s]*):[^@\\s]*@"));
    QString texto = banco;
    texto.replace(senhaNoTexto, QStringLiteral("\\1***"));
    texto.replace(senhaNaUri, QStringLiteral("\\1:***@"));
    return texto;
}

} // namespace

double TGlobal_Library::empresaPadrao(const QString& texto) {
    return CodigoEmpresa::doTexto(texto);
}

void TGlobal_Library::DBXConnectionAfterConnect(platform::data::Connection& conexao) {
    // The query is a local: released on every way out, the failing one included.
    platform::data::Query consulta(&conexao);
    // A driver's text alone ("no such table: EMPRESA") says neither which database nor which
    // step; both go before it. Never the statement: the role's one holds the password.
    const auto passo = [&conexao](const QString& oQue, const std::function<void()>& executa) {
        try {
            executa();
        } catch (const platform::data::DatabaseError& erro) {
            throw platform::data::DatabaseError(
                QStringLiteral("%1 (%2): %3")
                    .arg(oQue, bancoParaMensagem(conexao.database()), erro.message()));
        }
    };
    // The role's password is asked for only where the server checks it: the embedded file has
    // no roles, and PostgreSQL checks the login's membership instead.
    const QString senha = conexao.dialect().checksRolePassword()
                              ? ConfiguracaoSessao::senhaPapel()
                              : QString();
    passo(QStringLiteral("Ao ativar o papel KORVA_USER da sessão"), [&] {
        consulta.setSql(senha.isEmpty()
                            ? QStringLiteral("SET ROLE KORVA_USER")
                            : QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + senha);
        consulta.execSql();
    });
    passo(QStringLiteral("Ao ajustar os parâmetros de idioma da sessão"), [&] {
        consulta.setSql(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
        consulta.execSql();
    });
    const double empresa = empresaPadrao(conexao.parameter(QStringLiteral("DEFAULT COMPANY")));
    passo(QStringLiteral("Ao escolher a empresa %1 da sessão").arg(empresa), [&] {
        consulta.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
        consulta.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
        consulta.execSql();
    });
}
