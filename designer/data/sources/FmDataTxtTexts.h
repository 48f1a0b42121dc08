/*
 * Holds every text the text-file data source dialog shows, one QString member each, starting with
 * built-in wordings. The static functions are the way to these texts and to their keys, and Text
 * reaches a single text through a member pointer.
 */
#pragma once
// The texts of the text-file data source dialog, language section "FmDataTxt".
#include <QString>

#include "platform/LocalText.h"

struct TFmDataTxtTexts {
    QString Caption = QStringLiteral("文本文件");
    QString ActionGetData = QStringLiteral("获取数据");
    QString ActionSave = QStringLiteral("保存");
    QString ActionCancel = QStringLiteral("取消");
    QString FileName = QStringLiteral("文件名称");
    QString Separator = QStringLiteral("分隔符");
    QString BeginPostion = QStringLiteral("打印起始位置");
    QString Move = QStringLiteral("记录移动");
    QString CurPosition = QStringLiteral("当前位置");
    // The four separator entries are numbered 0 to 3.
    QString Separator0 = QStringLiteral("逗号[ , ]");
    QString Separator1 = QStringLiteral("TAB");
    QString Separator2 = QStringLiteral("分号[ ; ]");
    QString Separator3 = QStringLiteral("竖线[ | ]");
    // Start position and movement have two entries each, because BeginPosIndex and RecStepIndex
    // only ever return 0 or 1.
    QString BeginPostion0 = QStringLiteral("第一笔记录");
    QString BeginPostion1 = QStringLiteral("当前记录");
    QString RecStep0 = QStringLiteral("不移动");
    QString RecStep1 = QStringLiteral("打印一笔向下移动一行");
    // Only the name of the file kind, with no file pattern in it.
    QString dlgOpenTxtFilter = QStringLiteral("文本文件");
    QString ID = QStringLiteral("序号");
    QString Field = QStringLiteral("字段");

    static TFmDataTxtTexts Current();
    // Takes a member pointer such as &TFmDataTxtTexts::Caption, the same kind of pointer the key
    // table pairs with each key.
    static QString Text(QString TFmDataTxtTexts::*field);
    static TTextSection Keys();
};
