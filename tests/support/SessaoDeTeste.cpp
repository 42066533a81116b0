#include "SessaoDeTeste.h"

#include "ExecucaoModal.h"
#include "ServicoMensagens.h"
#include "U_Global_Library.h"
#include "platform/data/Clock.h"

SessaoDeTeste::SessaoDeTeste(const testsupport::TempDatabase& banco, const QString& usuario,
                             const QString& empresa, std::optional<QDateTime> relogioServidor) {
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    banco.openAnotherSession(usuario);
    if (relogioServidor) {
        platform::data::Clock::setDatabaseNow(relogioServidor);
    }
    Global_Library = new TGlobal_Library;
    auto& conexao = Global_Library->DBXConnection;
    conexao.setDatabase(banco.connectionText());
    conexao.setUserName(usuario);
    if (!empresa.isEmpty()) {
        conexao.setParameter(QStringLiteral("DEFAULT COMPANY"), empresa);
    }
    ServicoMensagens::substitui(
        [this](TipoMensagem, const QString& texto, QWidget*) { mensagens << texto; });
    try {
        conexao.open();
    } catch (...) {
        this->~SessaoDeTeste();
        throw;
    }
}

SessaoDeTeste::~SessaoDeTeste() {
    ExecucaoModal::substitui({});
    ServicoMensagens::substitui({});
    platform::data::Clock::setDatabaseNow(std::nullopt);
    delete Global_Library;
    Global_Library = nullptr;
}
