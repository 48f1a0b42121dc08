#pragma once
// The rows of an SQL source as the dialog's grid shows them: a first column "ID" with the
// row number from 1, then one column per field of the read query, headed by its name. The
// source keeps every row in memory, so the model only reads it; Reload tells the grid that
// the source was opened, closed or read again.
#include <QAbstractTableModel>

class TSqlSource;

class TSqlRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSqlRowsModel(QObject *parent = nullptr);

    // The source shown (may be null: an empty grid with the ID column only).
    void SetSource(const TSqlSource *source);
    void Reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TSqlSource *FSource = nullptr;
    // What the grid was last told, so a source that changes between two reloads never
    // makes the grid read past it.
    int FRows = 0;
    QStringList FFields;
};
