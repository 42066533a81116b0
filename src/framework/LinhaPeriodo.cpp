#include "LinhaPeriodo.h"

#include "CampoData.h"
#include "DigitacaoData.h"
#include "HabilitaCampo.h"

#include <QCheckBox>
#include <QDateTimeEdit>

LinhaPeriodo::LinhaPeriodo(QWidget* pai, Tipo tipo, bool ligado)
    : QObject(pai) {
    const bool soData = tipo == Tipo::Data;
    for (QDateTimeEdit** campo : {&inicio, &fim}) {
        *campo = new CampoData(soData ? CampoData::Tipo::Data : CampoData::Tipo::DataHora, pai);
        (*campo)->setDisplayFormat(soData ? QStringLiteral("dd/MM/yyyy")
                                          : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        (*campo)->setCalendarPopup(true);
        habilitaDigitacaoAposClique(*campo);
    }
    filtrar = new QCheckBox(pai);
    filtrar->setChecked(ligado);
}

void LinhaPeriodo::habilita(bool ligado) {
    habilitaCampo(inicio, ligado);
    habilitaCampo(fim, ligado);
}

qint16 LinhaPeriodo::filtro() const {
    return filtrar->isChecked() ? 1 : 0;
}
