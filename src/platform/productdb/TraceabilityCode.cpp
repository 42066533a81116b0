#include "TraceabilityCode.h"

#include <QRegularExpression>

namespace platform::productdb {

namespace {

QString padded(qint64 number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> formatTraceabilityCode(std::optional<qint64> company,
                                              std::optional<qint64> sif, const QDateTime& date) {
    if (!sif || !date.isValid()) {
        return std::nullopt;
    }
    return QStringLiteral("%1-%2-%3")
        .arg(padded(*sif, 4), date.toString(QStringLiteral("dd/MM/yyyy")),
             padded(company.value_or(0), 2));
}

std::optional<QString> reformatTraceabilityCode(std::optional<qint64> company,
                                                const QString& stored) {
    static const QRegularExpression compact(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(\\d{4})(\\d{2})?$"));
    const QString code = stored.trimmed();
    if (code.isEmpty()) {
        return std::nullopt;
    }
    const auto match = compact.match(code);
    if (!match.hasMatch()) {
        return code;
    }
    const QString companyDigits =
        match.captured(5).isEmpty() ? padded(company.value_or(0), 2) : match.captured(5);
    return QStringLiteral("%1-%2/%3/%4-%5")
        .arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4),
             companyDigits);
}

} // namespace platform::productdb
