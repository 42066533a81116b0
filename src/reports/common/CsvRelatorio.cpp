#include "CsvRelatorio.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <vector>

using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;
using platform::data::ValueKind;

namespace {

QString campo(const QString& texto) {
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
        return texto;
    }
    QString entre = texto;
    entre.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + entre + QLatin1Char('"');
}

bool numerico(FieldType tipo) {
    switch (tipo) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Float64:
    case FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

// The scale a column's numbers are written at: whole numbers none; a decimal column its own;
// a floating column without one (a sum, a computed value) unknown.
int escalaDaColuna(const platform::data::Field& f) {
    switch (f.type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
        return 0;
    default:
        return f.scale > 0 || f.precision > 0 ? f.scale : -1;
    }
}

// For each column of dates, whether some value has a time of day: one pass over the rows for
// every column, as a long result is read back from its file block by block.
std::vector<bool> colunasComHora(const DataSet& dados) {
    std::vector<int> datas;
    for (int c = 0; c < dados.fieldCount(); ++c) {
        if (dados.field(c).type == FieldType::DateTime) {
            datas.push_back(c);
        }
    }
    std::vector<bool> horas(static_cast<std::size_t>(dados.fieldCount()), false);
    for (qsizetype r = 0; r < dados.recordCount() && !datas.empty(); ++r) {
        for (auto c = datas.begin(); c != datas.end();) {
            const Value& v = dados.value(r, *c);
            if (v.kind() == ValueKind::DateTime && v.timeValue().isValid() &&
                v.timeValue() != QTime(0, 0)) {
                horas[static_cast<std::size_t>(*c)] = true;
                c = datas.erase(c);
            } else {
                ++c;
            }
        }
    }
    return horas;
}

QString celula(const Value& v, int escala, bool comHora) {
    switch (v.kind()) {
    case ValueKind::Null:
    case ValueKind::Empty:
        return {};
    case ValueKind::DateTime:
        return comHora ? QDateTime(v.dateValue(), v.timeValue().isValid() ? v.timeValue() : QTime(0, 0))
                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                       : v.dateValue().toString(QStringLiteral("yyyy-MM-dd"));
    case ValueKind::Text:
    case ValueKind::Boolean:
    case ValueKind::Blob:
        return campo(v.toString());
    default:
        return numeroCsv(v.toDouble(), escala);
    }
}

} // namespace

QString numeroCsv(double numero, int escala) {
    if (!std::isfinite(numero)) {
        return {};
    }
    if (escala < 0) {
        if (numero == 0) {
            return QStringLiteral("0");
        }
        const int grandeza = static_cast<int>(std::floor(std::log10(std::fabs(numero))));
        QString texto = QString::number(numero, 'f', std::clamp(11 - grandeza, 0, 300));
        if (texto.contains(QLatin1Char('.'))) {
            while (texto.endsWith(QLatin1Char('0'))) {
                texto.chop(1);
            }
            if (texto.endsWith(QLatin1Char('.'))) {
                texto.chop(1);
            }
        }
        return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
    }
    // Rounded half away from zero at the scale, as the database rounds.
    const double fator = std::pow(10.0, escala);
    double arredondado = std::round(numero * fator + (numero >= 0 ? 1e-9 : -1e-9)) / fator;
    if (arredondado == 0) {
        arredondado = 0; // never "-0.000"
    }
    return QString::number(arredondado, 'f', escala);
}

void gravaCsv(const DataSet& dados, const std::function<void(const QByteArray&)>& escreve,
              qsizetype pedaco) {
    QString texto;
    std::vector<int> escalas;
    const std::vector<bool> horas = colunasComHora(dados);
    for (int c = 0; c < dados.fieldCount(); ++c) {
        texto += (c > 0 ? QStringLiteral(",") : QString()) + campo(dados.field(c).name);
        escalas.push_back(numerico(dados.field(c).type) ? escalaDaColuna(dados.field(c)) : -1);
    }
    texto += QLatin1Char('\n');
    // Handed over in pieces: a year of rows never stands whole in memory.
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        for (int c = 0; c < dados.fieldCount(); ++c) {
            if (c > 0) {
                texto += QLatin1Char(',');
            }
            texto += celula(dados.value(r, c), escalas[static_cast<std::size_t>(c)],
                            horas[static_cast<std::size_t>(c)]);
        }
        texto += QLatin1Char('\n');
        if (texto.size() >= pedaco) {
            escreve(texto.toUtf8());
            texto.clear();
        }
    }
    escreve(texto.toUtf8());
}

QByteArray csvDoRelatorio(const DataSet& dados) {
    QByteArray bytes;
    gravaCsv(dados, [&bytes](const QByteArray& pedaco) { bytes += pedaco; });
    return bytes;
}
