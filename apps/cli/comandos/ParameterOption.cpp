#include "ParameterOption.h"

#include <QDateTime>
#include <QLocale>
#include <stdexcept>

namespace cli {

namespace {

[[noreturn]] void refuse(const QString& message) {
    throw std::invalid_argument(message.toStdString());
}

QDateTime parseDateTime(const QString& text, bool withTime) {
    const QStringList formats =
        withTime ? QStringList{QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                               QStringLiteral("dd/MM/yyyy HH:mm:ss")}
                 : QStringList{QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")};
    for (const QString& format : formats) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid()) {
            return dt;
        }
    }
    return {};
}

} // namespace

ParameterOption ParameterOption::parse(const QString& option) {
    const qsizetype equals = option.indexOf(QLatin1Char('='));
    const qsizetype colon = option.indexOf(QLatin1Char(':'), equals + 1);
    const QString name = equals > 0 ? option.left(equals).trimmed() : QString();
    const QString type =
        equals > 0 ? option.mid(equals + 1, colon < 0 ? -1 : colon - equals - 1) : QString();
    if (name.isEmpty() || type.isEmpty()) {
        refuse(QStringLiteral("Parâmetro \"%1\" inválido: use NOME=TIPO:VALOR.").arg(option));
    }
    ParameterOption parsed{name, type.trimmed().toLower(),
                           colon < 0 ? QString() : option.mid(colon + 1)};
    static const QStringList types = {QStringLiteral("float"), QStringLiteral("integer"),
                                      QStringLiteral("date"),  QStringLiteral("datetime"),
                                      QStringLiteral("text"),  QStringLiteral("null")};
    if (!types.contains(parsed.type)) {
        refuse(QStringLiteral("Tipo \"%1\" do parâmetro %2 desconhecido: use %3.")
                   .arg(parsed.type, name, types.join(QStringLiteral(", "))));
    }
    return parsed;
}

void ParameterOption::applyTo(platform::data::Parameter& parameter) const {
    bool ok = true;
    if (type == QLatin1String("float")) {
        double v = value.toDouble(&ok);
        if (!ok) {
            v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(value, &ok);
        }
        parameter.setAsFloat(v);
    } else if (type == QLatin1String("integer")) {
        parameter.setAsInteger(value.toLongLong(&ok));
    } else if (type == QLatin1String("date")) {
        const QDateTime dt = parseDateTime(value, false);
        ok = dt.isValid();
        parameter.setAsDate(dt.date());
    } else if (type == QLatin1String("datetime")) {
        const QDateTime dt = parseDateTime(value, true);
        ok = dt.isValid();
        parameter.setAsDateTime(dt);
    } else if (type == QLatin1String("text")) {
        parameter.setAsString(value);
    } else {
        parameter.setNull();
    }
    if (!ok) {
        refuse(QStringLiteral("Valor \"%1\" inválido para o parâmetro %2 do tipo %3.")
                   .arg(value, name, type));
    }
}

} // namespace cli
