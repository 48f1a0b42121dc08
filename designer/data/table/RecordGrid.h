#pragma once
// The record table window's grid. Its highlighted row is the table's current record, the one
// that prints: a gesture that chooses no record (a click below the rows, Ctrl+click or
// Ctrl+Space on the highlighted row, a second Ctrl+click) leaves the highlight where it is,
// instead of clearing it while the record stays current.
#include <QTableView>

class TRecordGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
};
