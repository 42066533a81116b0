#include "DataSetModel.h"

#include <QLocale>

namespace platform::data {

DataSetModel::DataSetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(DataSet* dataSet) {
    beginResetModel();
    m_dataSet = dataSet;
    endResetModel();
}

void DataSetModel::setCheckColumn(int column) {
    beginResetModel();
    m_checkColumn = column;
    endResetModel();
}

void DataSetModel::reset() {
    beginResetModel();
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_dataSet == nullptr) {
        return 0;
    }
    return static_cast<int>(m_dataSet->recordCount());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_dataSet == nullptr) {
        return 0;
    }
    return m_dataSet->fieldCount();
}

QString DataSetModel::displayText(const Value& value) {
    const QLocale locale;
    switch (value.kind()) {
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Currency:
    case ValueKind::Decimal: {
        QString text = value.toString();
        text.replace(QLatin1Char('.'), locale.decimalPoint());
        return text;
    }
    case ValueKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || m_dataSet == nullptr) {
        return {};
    }
    const Value& value = m_dataSet->value(index.row(), index.column());
    if (index.column() == m_checkColumn) {
        if (role == Qt::CheckStateRole) {
            return value.toInt64() != 0 ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    if (role == Qt::DisplayRole) {
        return displayText(value);
    }
    if (role == Qt::TextAlignmentRole && value.isNumeric()) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || m_dataSet == nullptr || index.column() != m_checkColumn ||
        role != Qt::CheckStateRole) {
        return false;
    }
    const bool checked = value.toInt() == Qt::Checked;
    m_dataSet->setValue(index.row(), index.column(), Value::int32(checked ? 1 : 0));
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || m_dataSet == nullptr) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return section < m_dataSet->fieldCount() ? m_dataSet->field(section).name : QString();
    }
    return section + 1;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == m_checkColumn) {
        f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

} // namespace platform::data
