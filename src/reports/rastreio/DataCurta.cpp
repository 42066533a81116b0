#include "DataCurta.h"

namespace {

// The digits at [de, de + quantos), or -1.
int digitos(const QString& texto, qsizetype de, qsizetype quantos) {
    int n = 0;
    for (qsizetype i = de; i < de + quantos; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        n = n * 10 + (c - u'0');
    }
    return n;
}

} // namespace

QString dataCurta(const QDate& data) {
    if (!data.isValid() || data.year() < 1 || data.year() > 9999) {
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    const int d = data.day();
    const int m = data.month();
    const int a = data.year();
    const char16_t texto[] = {
        char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
        char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
        char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
        char16_t(u'0' + a % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

QDate leDataCurta(const QString& texto) {
    if (texto.size() != 10 || texto[2] != u'/' || texto[5] != u'/') {
        return {};
    }
    const int d = digitos(texto, 0, 2);
    const int m = digitos(texto, 3, 2);
    const int a = digitos(texto, 6, 4);
    if (d < 0 || m < 0 || a < 0) {
        return {};
    }
    return QDate(a, m, d); // invalid for a day the calendar has not
}
