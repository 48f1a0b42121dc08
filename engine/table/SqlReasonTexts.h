#pragma once
// What the program says when a database fails, before the database's own words. Language
// section "SqlReason".
#include <QString>

#include "platform/LocalText.h"

struct TSqlReasonTexts {
    // %1: what the database or its client library said.
    QString sConnection = QStringLiteral("无法连接数据库：%1");
    QString sStatement = QStringLiteral("数据库拒绝了该语句：%1");
    QString sTransaction = QStringLiteral("数据库无法完成该事务：%1");
    QString sOther = QStringLiteral("数据库出错：%1");
    // %1: the driver's name (QMYSQL, QODBC ...).
    QString sNoDriver = QStringLiteral("没有数据库驱动 %1");

    static TSqlReasonTexts Current();
    static QString Text(QString TSqlReasonTexts::*field);
    static TTextSection Keys();
};
