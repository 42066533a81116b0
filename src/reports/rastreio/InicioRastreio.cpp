#include "InicioRastreio.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString dia(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString inteiro(double numero) {
    return QString::number(numero, 'f', 0);
}

} // namespace

QString InicioRastreio::descricao() const {
    QString texto;
    switch (tipo) {
    case Tipo::Nenhum:
        return {};
    case Tipo::Brinco:
        texto = QStringLiteral("Animal de brinco ou número %1").arg(brinco);
        if (data.isValid()) {
            texto += QStringLiteral(", abatido em %1").arg(dia(data));
        }
        break;
    case Tipo::Abate:
        texto = QStringLiteral("Animal do abate de %1, sequência %2").arg(dia(data), inteiro(numero));
        break;
    case Tipo::LoteProducao:
        texto = QStringLiteral("Lote de produção: O.P. %1 de %2").arg(inteiro(numero), dia(data));
        break;
    case Tipo::Rastreabilidade:
        texto = QStringLiteral("Código de rastreabilidade %1").arg(codigo);
        break;
    case Tipo::Pedido:
        texto = QStringLiteral("Pedido %1").arg(inteiro(numero));
        break;
    case Tipo::Nota:
        texto = QStringLiteral("Nota fiscal %1").arg(inteiro(numero));
        break;
    }
    if (empresa != 0) {
        texto += QStringLiteral(" (empresa %1)").arg(inteiro(empresa));
    }
    return texto;
}

QString InicioRastreio::regra() const {
    switch (tipo) {
    case Tipo::Rastreabilidade:
        return QStringLiteral("todo quarto e todo lote de produto que levam este código (os quartos, o "
                              "do seu abate; as caixas, o da etiqueta), e deles todo animal cujos "
                              "quartos os formaram, de qualquer dia de abate");
    case Tipo::Brinco:
    case Tipo::Abate:
        return QStringLiteral("o próprio animal é o suspeito");
    case Tipo::LoteProducao:
    case Tipo::Pedido:
    case Tipo::Nota:
    case Tipo::Nenhum:
        break;
    }
    return QStringLiteral("do início até os animais suspeitos (todo animal de um produto, pedido ou "
                          "nota é suspeito)");
}

bool leCodigoRastreabilidade(const QString& texto, CodigoRastreabilidade& codigo) {
    static const QRegularExpression forma(
        QStringLiteral("^\\s*(\\d{1,5})-(\\d{2}/\\d{2}/\\d{4})-(\\d{1,2})\\s*$"));
    const auto achado = forma.match(texto);
    if (!achado.hasMatch()) {
        return false;
    }
    const QDate abate = QDate::fromString(achado.captured(2), QStringLiteral("dd/MM/yyyy"));
    if (!abate.isValid()) {
        return false;
    }
    codigo.sif = achado.captured(1).toInt();
    codigo.abate = abate;
    codigo.empresa = achado.captured(3).toInt();
    return true;
}
