#pragma once
// Copying the rows of an SQL query into a record table.
#include <QStringList>

class QSqlQuery;
class TRecordTable;

// The names of the query's fields, in field order.
QStringList QueryFieldNames(const QSqlQuery &query);

// From the query's first row on, one table row per query row: the query's fields 0 .. n-1
// go to the table's fields k .. k+n-1 (positions from 0). Returns the rows appended.
qsizetype AppendQueryRows(QSqlQuery &query, TRecordTable &table, int n, int k);
