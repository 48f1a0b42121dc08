#pragma once
// A database's failure as the user reads it: a sentence of ours in the chosen language saying
// what failed (reaching the database, a statement, a transaction), then what the database
// itself said. Only the server can say which of its rules a statement broke ("Unknown column
// 'x'"); it speaks the language its administrator set (MariaDB's lc_messages). Qt's own words
// about the driver are left out: they are English whatever the user chose.
#include <QString>

class QSqlError;

QString SqlReason(const QSqlError &error);
// A connection whose driver is not installed.
QString SqlNoDriverReason(const QString &driver);
