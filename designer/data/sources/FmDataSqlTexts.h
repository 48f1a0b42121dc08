#pragma once
// The texts of the SQL data source dialog, language section "FmDataSql": its captions and
// (TFmDataSqlMessages) its messages.
#include <QString>

#include "platform/LocalText.h"

struct TFmDataSqlTexts {
    QString Title = QStringLiteral("数据库");
    QString ActionTest = QStringLiteral("测试连接");
    QString ActionGetData = QStringLiteral("获取数据");
    QString ActionTestWrite = QStringLiteral("回写测试");
    QString ActionSave = QStringLiteral("保存");
    QString ActionCancel = QStringLiteral("取消");
    QString SaveTo = QStringLiteral("转存");
    QString Table1 = QStringLiteral("数据表1");
    QString DatabaseType = QStringLiteral("数据库类型");
    QString ServerIP = QStringLiteral("服务器地址");
    QString DBUser = QStringLiteral("数据库账号");
    QString DBPass = QStringLiteral("服务器密码");
    QString DBName = QStringLiteral("数据库名称");
    QString StartPos = QStringLiteral("打印起始位置");
    QString CursorMove = QStringLiteral("记录移动");
    QString ReadSql = QStringLiteral("获取数据Sql");
    QString WriteSql = QStringLiteral("回写数据Sql");
    QString EnableWrite = QStringLiteral("启用回写");
    QString FromFirstRecord = QStringLiteral("第一笔记录");
    QString FromCurRecord = QStringLiteral("当前记录");
    QString RecStep0 = QStringLiteral("不移动");
    QString RecStep1 = QStringLiteral("打印一笔向下移动一行");

    static TFmDataSqlTexts Current();
    static QString Text(QString TFmDataSqlTexts::*field);
    static TTextSection Keys();
};

// The dialog's messages, from the same section as every other text, in the chosen language.
struct TFmDataSqlMessages {
    QString sMsgSaveOK = QStringLiteral("转存完成");
    QString sMsgSave = QStringLiteral("转存");
    QString sMsgConnectOK = QStringLiteral("连接成功");
    QString sMsgExeOK = QStringLiteral("执行成功");
    // A write-back parameter that names no field of the read query; %1 the name.
    QString sMsgFieldNotExist = QStringLiteral("字段 %1 不存在");

    static TFmDataSqlMessages Current();
    static QString Text(QString TFmDataSqlMessages::*field);
    static TTextSection Keys();
    // "字段 id 不存在".
    QString FieldNotExist(const QString &name) const;
};
