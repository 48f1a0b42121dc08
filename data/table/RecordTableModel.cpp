#include "data/table/RecordTableModel.h"

#include <algorithm>

#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"

namespace {

// Grid columns in order, as positions of qrData's fields.
constexpr std::array<int, TRecordTableModel::kColumnCount> kFields = [] {
    std::array<int, TRecordTableModel::kColumnCount> fields{TdmBar::kId, TdmBar::kPrintCnt, TdmBar::kPrintTime};
    for (int i = 0; i < 20; ++i)
        fields[static_cast<size_t>(3 + i)] = TdmBar::kField1 + i;
    return fields;
}();

// Where the first line ends (a CR or an LF), -1 for a value of one line.
qsizetype FirstLineEnd(const QString &text)
{
    const auto end = std::find_if(text.cbegin(), text.cend(),
                                  [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
    return end == text.cend() ? -1 : end - text.cbegin();
}

} // namespace

TRecordTableModel::TRecordTableModel(TRecordTable &table, QObject *parent) : QAbstractTableModel(parent), FTable(table)
{
    FTable.SetOnChange([this](TTableChange change, qsizetype row) { TableChanged(static_cast<int>(change), row); });
}

TRecordTableModel::~TRecordTableModel()
{
    FTable.SetOnChange({});
}

int TRecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FTable.RecordCount());
}

int TRecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

int TRecordTableModel::FieldOfColumn(int column) const
{
    return column >= 0 && column < kColumnCount ? kFields[static_cast<size_t>(column)] : -1;
}

QVariant TRecordTableModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() || index.row() >= FTable.RecordCount())
        return {};
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
    const QString text = FTable.StringAt(index.row(), FieldOfColumn(index.column()));
    // Rows keep one height (measuring 100,000 rows would stall the grid): a value of several
    // lines shows its first, and the whole value when the pointer rests on it.
    const qsizetype lineEnd = FirstLineEnd(text);
    if (role == Qt::ToolTipRole)
        return lineEnd < 0 ? QVariant() : QVariant(text);
    return lineEnd < 0 ? text : text.left(lineEnd);
}

QVariant TRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const int field = FieldOfColumn(section);
    return field >= 0 && field < FTable.FieldCount() ? QVariant(FTable.FieldDef(field).DisplayLabel) : QVariant();
}

void TRecordTableModel::TableChanged(int change, qsizetype row)
{
    // The table tells us after the fact; a grid only needs to read again what it shows.
    switch (static_cast<TTableChange>(change)) {
    case TTableChange::RowChanged:
        emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), kColumnCount - 1));
        break;
    case TTableChange::RowAppended:
    case TTableChange::RowDeleted:
        beginResetModel();
        endResetModel();
        break;
    case TTableChange::Reset:
        beginResetModel();
        endResetModel();
        // A reset is also how the table tells of captions given in another language.
        emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
        break;
    }
}
