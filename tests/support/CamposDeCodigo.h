#pragma once

#include "NumEdit.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace testsupport {

// A screen's code fields read each code as typed, without a thousands separator, in the plant's
// locale and in C; the plant's locale is the default again afterwards.
inline void esperaCodigosSemSeparador(const std::vector<std::pair<TNumEdit*, QString>>& campos) {
    for (const QLocale& local : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale::c()}) {
        QLocale::setDefault(local);
        for (const auto& [campo, codigo] : campos) {
            SCOPED_TRACE(local.name().toStdString() + " " + codigo.toStdString());
            campo->setValue(codigo.toDouble());
            EXPECT_EQ(campo->displayText().toStdString(), codigo.toStdString());
        }
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace testsupport
