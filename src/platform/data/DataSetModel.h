#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>

namespace platform::data {

// A grid's view of a data set. Every column is read-only except an optional check column,
// whose 0/1 values show as check boxes and are edited locally in the data set.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataSetModel(QObject* parent = nullptr);

    // The model does not own the data set; call reset() after the data set is reopened.
    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    void setCheckColumn(int column);
    int checkColumn() const { return m_checkColumn; }
    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text a grid cell shows: numbers and dates in the current locale's form.
    static QString displayText(const Value& value);

private:
    DataSet* m_dataSet = nullptr;
    int m_checkColumn = -1;
};

} // namespace platform::data
