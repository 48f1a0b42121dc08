#include "designer/data/table/RecordGrid.h"

QItemSelectionModel::SelectionFlags TRecordGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Where no row lies, nothing is chosen and nothing changes.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    // A row is chosen or stays chosen, never un-chosen: Qt's toggles under Ctrl become a choice.
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}
