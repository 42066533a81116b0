#include "FormatoDataPadrao.h"

namespace FormatoDataPadrao {

namespace {

QString& formatoAtual() {
    static QString formato = QStringLiteral("dd/mm/yyyy");
    return formato;
}

} // namespace

void define(const QString& formato) {
    formatoAtual() = formato;
}

QString atual() {
    return formatoAtual();
}

QString DateToStr(const QDate& data) {
    // In a date format "mm" is the month; Qt writes the month "MM".
    QString qt = formatoAtual();
    qt.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return data.toString(qt);
}

QString DateTimeToStr(const QDate& data, const QTime& hora) {
    if (!hora.isValid() || hora == QTime(0, 0)) {
        return DateToStr(data);
    }
    return DateToStr(data) + QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace FormatoDataPadrao
