#pragma once
// What the search-and-print tests share: a record table of named rows with a key in field2,
// and one search told by the labels it printed.
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "data/production/SearchPrint.h"
#include "engine/table/RecordTable.h"
#include "tests/engine/document/print/PrintRunSupport.h"

namespace brxtest {

// Appends one row per pair: field1 names the record, field2 holds the key a scanner reads;
// the first row is current afterwards.
inline void AddKeyedRows(TRecordTable &table, std::initializer_list<std::pair<const char *, const char *>> rows)
{
    for (const auto &[name, key] : rows) {
        table.Append();
        table.SetValue(QStringLiteral("field1"), QString::fromUtf8(name));
        table.SetValue(QStringLiteral("field2"), QString::fromUtf8(key));
        table.Post();
    }
    table.First();
}

// The labels one search printed; "no match" when it found nothing.
inline QStringList SearchedLabels(TSearchPrint &search, TPrintRuns &runs, const QString &code)
{
    runs.log.clear();
    if (!search.SearchAndPrint(code))
        return {QStringLiteral("no match")};
    return runs.Labels();
}

} // namespace brxtest
