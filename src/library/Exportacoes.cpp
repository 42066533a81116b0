// The seven functions the host calls. They catch nothing: a failure leaves as the exception
// that caused it (see korva_relatorios.h). Each checks the library's state before doing
// anything, so a call out of order is an error the host can catch, not a crash.
#include "Biblioteca.h"
#include "ExibeRelatorio.h"
#include "U_RMapeamentoDesossaV7.h"
#include "U_RMapeamentoExpedicaoQuartosV7.h"
#include "U_RRastreabilidadeSinteseDesossaV7.h"
#include "U_RRastreioRecolhimento.h"
#include "korva_relatorios.h"

#include <QString>

namespace {

// Start-up when the library is loaded, before the host can call any export.
[[gnu::constructor]] void aoCarregar() {
    Biblioteca::inicia();
}

} // namespace

extern "C" {

void DBSyncXE(void* /*ignorado1*/, void* /*ignorado2*/, const char* textoConexao) {
    Biblioteca::conecta(QString::fromLocal8Bit(textoConexao != nullptr ? textoConexao : ""));
}

void SetEmpresa(double empresa) {
    Biblioteca::defineEmpresa(empresa);
}

void Ex_F_RMapeamentoDesossaV7(void* /*ignorado*/, unsigned char modal) {
    Biblioteca::exigeConectada();
    ExibeRelatorio(Biblioteca::adotaTela(new TF_RMapeamentoDesossaV7()), modal != 0);
}

void Ex_F_RMapeamentoExpedicaoQuartosV7(void* /*ignorado*/, unsigned char modal) {
    Biblioteca::exigeConectada();
    ExibeRelatorio(Biblioteca::adotaTela(new TF_RMapeamentoExpedicaoQuartosV7()), modal != 0);
}

void Ex_F_RRastreabilidadeSinteseDesossaV7(void* /*ignorado*/, unsigned char modal) {
    Biblioteca::exigeConectada();
    ExibeRelatorio(Biblioteca::adotaTela(new TF_RRastreabilidadeSinteseDesossaV7()), modal != 0);
}

void Ex_F_RRastreioRecolhimento(void* /*ignorado*/, unsigned char modal) {
    Biblioteca::exigeConectada();
    ExibeRelatorio(Biblioteca::adotaTela(new TF_RRastreioRecolhimento()), modal != 0);
}

void LibExit(void) {
    Biblioteca::finaliza();
}

} // extern "C"
