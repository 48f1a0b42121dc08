/*
 * Answers the grid from FRows and FFields, the snapshot Reload takes of the source, and fetches
 * cell values from the source row by row. SetSource always reloads, so the grid never keeps a
 * previous source's counts.
 */
#include "designer/data/sources/FmDataSqlModel.h"

#include <algorithm>
#include <limits>

#include "engine/binding/SqlSource.h"
#include "engine/foundation/Utils.h"

TSqlRowsModel::TSqlRowsModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TSqlRowsModel::SetSource(const TSqlSource *source)
{
    FSource = source;
    Reload();
}

void TSqlRowsModel::Reload()
{
    beginResetModel();
    const bool open = FSource != nullptr && FSource->IsOpen();
    // A grid holds at most INT_MAX rows; the source counts in qsizetype.
    FRows = open ? static_cast<int>(std::min<qsizetype>(FSource->RowCount(), std::numeric_limits<int>::max())) : 0;
    FFields = open ? FSource->FieldNames() : QStringList();
    endResetModel();
}

int TSqlRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : FRows;
}

int TSqlRowsModel::columnCount(const QModelIndex &parent) const
{
    // One more than the fields, for the ID column; a null or closed source still has that column.
    return parent.isValid() ? 0 : static_cast<int>(FFields.size()) + 1;
}

QVariant TSqlRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= FRows)
        return {};
    if (index.column() == 0)
        return index.row() + 1;
    // Each cell fetches its whole row; model row 0 is source row 1.
    const QVariantList values = FSource != nullptr ? FSource->RowValues(index.row() + 1) : QVariantList();
    const int field = index.column() - 1;
    // A row shorter than the field list shows empty cells.
    return field < values.size() ? VarToStr(values[field]) : QString();
}

QVariant TSqlRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == 0)
        return QStringLiteral("ID");
    // Sections past the snapshot's fields have no header text.
    return section - 1 < FFields.size() ? FFields[section - 1] : QVariant();
}
