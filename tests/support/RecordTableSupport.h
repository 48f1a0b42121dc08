#pragma once
// The texts of one field down a record table, for comparing with the rows a test expects.
#include <QStringList>

#include "engine/table/RecordTable.h"

namespace brxtest {

inline QStringList ColumnTexts(const TRecordTable &table, int field)
{
    QStringList values;
    for (qsizetype row = 0; row < table.RecordCount(); ++row)
        values << table.StringAt(row, field);
    return values;
}

} // namespace brxtest
