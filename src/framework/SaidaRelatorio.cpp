#include "SaidaRelatorio.h"

#include "DialogoImpressao.h"
#include "U_Preview7.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/ReportGenerator.h"

#include <QPrinter>
#include <memory>

namespace SaidaRelatorio {

using platform::report::generateReport;
using platform::report::PageSink;
using platform::report::Report;

void visualiza(Report& relatorio, QWidget* dono) {
    // Released on the way out, also when an error leaves the preview.
    const auto previa = std::make_unique<TCF_Preview7>(dono);
    previa->nomeDocumento = relatorio.documentName;
    previa->Execute([&relatorio](PageSink& paginas) { generateReport(relatorio, paginas); });
}

void imprime(Report& relatorio, QWidget* pai) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(relatorio.documentName);
    if (!DialogoImpressao::executa(impressora, pai)) {
        return;
    }
    platform::report::PrinterOutput saida(impressora);
    generateReport(relatorio, saida);
    saida.finish();
}

void porBotao(Report& relatorio, QWidget* janela, bool imprimir,
              const std::function<void()>& aposVisualizar) {
    if (imprimir) {
        imprime(relatorio, janela);
        return;
    }
    try {
        visualiza(relatorio, janela);
    } catch (...) {
        if (aposVisualizar) {
            aposVisualizar();
        }
        throw;
    }
    if (aposVisualizar) {
        aposVisualizar();
    }
}

} // namespace SaidaRelatorio
