/*
 * Declares one struct per window of the content editor. Each field starts as a built-in text, and
 * the static Current, Text and Keys come from BRX_DEFINE_TEXTS in the source file. Pickers take a
 * Current() copy once and read fields from it. The field names match the keys in the source file's
 * tables.
 */
#pragma once
// The texts of the content editor and its pickers, one language section per window.
#include <QString>
#include <QStringList>

#include "platform/LocalText.h"

// Captions of the content editor itself: a button per insert picker, OK, Cancel and the
// empty-content message.
struct TContentTexts {
    QString Caption = QStringLiteral("内容");
    QString btSelectControlChar = QStringLiteral("插入特殊字符");
    QString btInsertDate = QStringLiteral("日期/时间");
    QString btInsertPara = QStringLiteral("插入参数");
    QString btInsertSN = QStringLiteral("插入序列号");
    QString btInsertTableField = QStringLiteral("插入数据字段");
    QString btInsertSqlField = QStringLiteral("插入SQL字段");
    QString btInsertSysVar = QStringLiteral("插入系统变量");
    QString btInsertTxt = QStringLiteral("插入记事本");
    QString btOK = QStringLiteral("确定");
    QString btCancel = QStringLiteral("取消");
    // A message text, not a caption, kept in the same section.
    QString sMsgContentCannotEmpty = QStringLiteral("内容不能为空");

    static TContentTexts Current();
    static QString Text(QString TContentTexts::*field);
    static TTextSection Keys();
};

struct TParaSelectTexts {
    QString Caption = QStringLiteral("参数选择");
    QString ParaName = QStringLiteral("参数名称");
    QString ParaValue = QStringLiteral("参数值");
    // Passed to the parameter picker as its empty-list text.
    QString NoData = QStringLiteral("没有数据");
    QString OK = QStringLiteral("确定");
    QString Cancel = QStringLiteral("取消");

    static TParaSelectTexts Current();
    static QString Text(QString TParaSelectTexts::*field);
    static TTextSection Keys();
};

// Headers and labels of the serial-number picker, one header per column of its rows.
struct TSNSelectTexts {
    QString Title = QStringLiteral("序列号");
    QString OK = QStringLiteral("确定");
    QString Cancel = QStringLiteral("取消");
    QString Name = QStringLiteral("名称");
    QString Prefix = QStringLiteral("前缀");
    QString Suffix = QStringLiteral("后缀");
    QString SNLen = QStringLiteral("长度");
    QString ValueFirst = QStringLiteral("起始值");
    QString ValueStep = QStringLiteral("增量");
    QString ValueLast = QStringLiteral("结束值");
    QString ValueCur = QStringLiteral("当前值");
    // ActionEnd heads the hidden raw-number column, EndAction the visible label column; both
    // default to the same text.
    QString ActionEnd = QStringLiteral("结束动作");
    QString EndAction = QStringLiteral("结束动作");
    // StopPrint labels an ActionEnd of 0, Reset every other value.
    QString StopPrint = QStringLiteral("停止打印");
    QString Reset = QStringLiteral("重置为开始值");

    static TSNSelectTexts Current();
    static QString Text(QString TSNSelectTexts::*field);
    static TTextSection Keys();
};

// The button keys here are ActionOK and ActionCancel.
struct TSqlFieldSelectTexts {
    QString Caption = QStringLiteral("选择字段");
    QString ActionOK = QStringLiteral("确定");
    QString ActionCancel = QStringLiteral("取消");
    QString FieldName = QStringLiteral("字段名称");

    static TSqlFieldSelectTexts Current();
    static QString Text(QString TSqlFieldSelectTexts::*field);
    static TTextSection Keys();
};

struct TControlCharSelectTexts {
    QString Caption = QStringLiteral("选择控制字符");
    // Headers for the decimal, hexadecimal and name columns of the control-character rows.
    QString memDataVALUE_DEC = QStringLiteral("十进制");
    QString memDataVALUE_HEX = QStringLiteral("十六进制");
    QString memDataNAME = QStringLiteral("说明");
    QString btOK = QStringLiteral("确定");
    QString btCancel = QStringLiteral("取消");

    static TControlCharSelectTexts Current();
    static QString Text(QString TControlCharSelectTexts::*field);
    static TTextSection Keys();
};

struct TAddDateTimeTexts {
    QString Caption = QStringLiteral("增加日期时间");
    QString btOK = QStringLiteral("确定");
    QString btCancel = QStringLiteral("取消");
    QString FORMAT = QStringLiteral("格式");
    // Heads the preview column, the code's value at the moment the picker was built.
    QString VALUE = QStringLiteral("当前值");
    QString REMARK = QStringLiteral("说明");

    static TAddDateTimeTexts Current();
    static QString Text(QString TAddDateTimeTexts::*field);
    static TTextSection Keys();
};

// Texts of the table-field picker; the four part-read texts go through SetPartTexts.
struct TTableFieldSelectTexts {
    QString Caption = QStringLiteral("选择数据表和字段");
    QString labField = QStringLiteral("字段名称");
    QString ckPartRead = QStringLiteral("部分读取");
    // cxLabel2 labels the position edit, cxLabel3 the length edit.
    QString cxLabel2 = QStringLiteral("位置");
    QString cxLabel3 = QStringLiteral("长度");
    QString ckFromBack = QStringLiteral("从后往前");
    QString btOK = QStringLiteral("确定");
    QString btCancel = QStringLiteral("取消");
    // Stem of the combo entries: the stem followed by 1, 2, and so on.
    QString sFieldName = QStringLiteral("字段");

    static TTableFieldSelectTexts Current();
    static QString Text(QString TTableFieldSelectTexts::*field);
    static TTextSection Keys();
};

struct TAddSysVarTexts {
    QString Caption = QStringLiteral("选择系统变量");
    QString OK = QStringLiteral("确定");
    QString Cancel = QStringLiteral("取消");
    QString Name = QStringLiteral("变量名称");
    QString Remark = QStringLiteral("变量说明");

    static TAddSysVarTexts Current();
    static QString Text(QString TAddSysVarTexts::*field);
    static TTextSection Keys();
    // The variables' remarks, row by row as the picker lists them, before the section's
    // "Item" entries replace them.
    static QStringList BuiltInRemarks();
};

struct TTxtFieldSelectTexts {
    QString Caption = QStringLiteral("选择Txt字段");
    QString labField = QStringLiteral("字段名称");
    QString OK = QStringLiteral("确定");
    QString Cancel = QStringLiteral("取消");
    // Stem of this picker's combo entries, numbered from 1 on screen though the inserted index
    // starts at 0.
    QString Field = QStringLiteral("字段");

    static TTxtFieldSelectTexts Current();
    static QString Text(QString TTxtFieldSelectTexts::*field);
    static TTextSection Keys();
};
