#include "ExibeRelatorio.h"

#include "ExecucaoModal.h"
#include "RotinasBanco.h"
#include "ServicoMensagens.h"
#include "platform/data/Clock.h"

#include <QWidget>
#include <memory>

void ExibeRelatorio(QWidget* form, bool modal) {
    std::unique_ptr<QWidget> tela(form); // destroyed on every way out unless left open
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = platform::data::Clock::computerNow();
    if (!modal) {
        tela.release()->show();
        return;
    }
    constexpr qint64 tresHoras = 3 * 60 * 60;
    // Strict comparisons: exactly three hours apart is still accepted.
    if (servidor.addSecs(-tresHoras) > local || servidor.addSecs(tresHoras) < local) {
        ServicoMensagens::aviso(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    ExecucaoModal::executa(tela.get());
}
