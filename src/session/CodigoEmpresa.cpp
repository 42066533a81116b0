#include "CodigoEmpresa.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace CodigoEmpresa {

namespace {

constexpr double kMaiorCodigo = 999999999;

// NaN fails every comparison, an infinity one of the bounds.
bool valido(double empresa) {
    return empresa >= 0 && empresa <= kMaiorCodigo && empresa == std::trunc(empresa);
}

[[noreturn]] void recusa(const QString& origem, const QString& valor) {
    throw std::runtime_error(QStringLiteral("%1 é %2, que não é o código de uma empresa (um número "
                                            "inteiro de 1 a %3, ou 0 para nenhuma).")
                                 .arg(origem, valor)
                                 .arg(kMaiorCodigo, 0, 'f', 0)
                                 .toStdString());
}

} // namespace

double exige(double empresa, const QString& origem) {
    if (!valido(empresa)) {
        QLocale local;
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        recusa(origem, local.toString(empresa, 'g', QLocale::FloatingPointShortest));
    }
    return empresa;
}

double doTexto(const QString& texto) {
    if (texto.isEmpty()) {
        return 0;
    }
    QLocale local;
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    bool numero = false;
    const double empresa = local.toDouble(texto, &numero);
    if (!numero || !valido(empresa)) {
        recusa(QStringLiteral("DEFAULT COMPANY do texto de conexão"),
               QLatin1Char('"') + texto + QLatin1Char('"'));
    }
    return empresa;
}

} // namespace CodigoEmpresa
