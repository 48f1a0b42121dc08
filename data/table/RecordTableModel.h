#pragma once
// The record table for a grid: the columns id, print_cnt, print_time and field1 to field20
// of a table laid out like qrData. The id column shows the row's position from 1, whatever
// id the row holds. Reading a cell never moves the current record, so that scrolling the
// grid does not recompute the label; only a chosen row does (SetCurrentRow). The column
// titles are the table's display labels, which the data module captions in the chosen
// language: the grid and the exports name a field alike.
//
// The model takes the table's change handler: a table has one grid.
#include <QAbstractTableModel>

class TRecordTable;

class TRecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TRecordTableModel(TRecordTable &table, QObject *parent = nullptr);
    ~TRecordTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The table field a column shows.
    int FieldOfColumn(int column) const;
    static constexpr int kColumnCount = 23;

private:
    void TableChanged(int change, qsizetype row);

    TRecordTable &FTable;
};
