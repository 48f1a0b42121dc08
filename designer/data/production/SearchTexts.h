#pragma once
// The texts of the search-and-print windows: the work window ("FmSearchWork"), its settings
// dialog ("FmSearchSet") and the record-table field picker ("FmFieldSelect").
#include <QString>
#include <QStringList>

#include "platform/LocalText.h"

struct TFmSearchWorkTexts {
    QString Caption = QStringLiteral("扫描打印");
    QString ActionStart = QStringLiteral("开始");
    QString ActionStop = QStringLiteral("停止");
    QString ActionSetting = QStringLiteral("参数");
    QString ActionExit = QStringLiteral("关闭");
    QString Barcode = QStringLiteral("条码");
    QString msgErr = QStringLiteral("错误");
    QString msgErrOpenCom = QStringLiteral("打开串口错误");
    QString msgStopWork = QStringLiteral("请先停止工作");
    QString msgNoMatch = QStringLiteral("没有符合的记录");

    static TFmSearchWorkTexts Current();
    static QString Text(QString TFmSearchWorkTexts::*field);
    static TTextSection Keys();
};

struct TFmSearchSetTexts {
    QString Caption = QStringLiteral("查询打印参数");
    QString ActionSave = QStringLiteral("保存");
    QString ActionCancel = QStringLiteral("取消");
    QString ActionSelectField = QStringLiteral("选择字段");
    QString DataTable = QStringLiteral("数据表");
    QString SearchField = QStringLiteral("查询字段");
    QString Copies = QStringLiteral("打印份数");
    QString EnableCom = QStringLiteral("启用串口扫描");
    QString SerialPort = QStringLiteral("扫描串口");
    QString Device = QStringLiteral("串口设备");

    static TFmSearchSetTexts Current();
    static QString Text(QString TFmSearchSetTexts::*field);
    static TTextSection Keys();
    // The lines explaining the mode: the section's "Item" texts replace all built-in lines.
    static QStringList ExplanationLines();
    // The table choice: the section's "TableItem" texts replace both built-in items.
    static QStringList TableItems();
};

struct TFmFieldSelectTexts {
    QString Caption = QStringLiteral("选择数据字段");
    QString ActionOK = QStringLiteral("确定");
    QString ActionCancel = QStringLiteral("取消");
    QString FieldName = QStringLiteral("字段名称");
    QString Field = QStringLiteral("字段");

    static TFmFieldSelectTexts Current();
    static QString Text(QString TFmFieldSelectTexts::*field);
    static TTextSection Keys();
    // The row stem of the chosen language and of every language file delivered with the
    // program: a field picked under one user interface is still found under another.
    static QStringList KnownStems();
};
