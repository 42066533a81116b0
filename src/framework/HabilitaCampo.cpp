#include "HabilitaCampo.h"

#include <QPalette>
#include <QWidget>

void habilitaCampo(QWidget* campo, bool habilitado) {
    campo->setEnabled(habilitado);
    QPalette paleta = campo->palette();
    const QColor fundo = habilitado ? QColor(Qt::white) : paleta.color(QPalette::Button);
    for (const QPalette::ColorGroup grupo :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Base, fundo);
    }
    campo->setPalette(paleta);
}
