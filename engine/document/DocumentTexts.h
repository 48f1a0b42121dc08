#pragma once
// The label document's own messages, language section "LabelDocument": page settings a
// file or a run cannot use, runs with nothing to print, pictures or PDF pages that cannot be
// printed, and what a run that stopped part way printed and counted. Each text is
// a pattern whose %n the caller fills; the built-in texts are Simplified Chinese.
#include <QString>

#include "platform/LocalText.h"

struct TDocumentTexts {
    // %1 the setting's element name, %2 its value, %3 and %4 the smallest and largest
    // value that can be used.
    QString sMsgPageValueUnusable = QStringLiteral("页面设置 %1 的值 %2 无法使用（有效范围 %3 至 %4）");
    // %1 the item's or serial number's name, %2 the value's element name, %3 its value, %4
    // and %5 the smallest and largest value that can be used. Said for a label file being
    // opened and for an entry in the designer alike.
    QString sMsgFileValueUnusable = QStringLiteral("%1 的 %2 值 %3 无法使用（有效范围 %4 至 %5）");
    // %1 the item's name, %2 the path its parameter names.
    QString sMsgItemFileUnreadable = QStringLiteral("元素 %1 的文件无法读取：%2");
    // %1 the item's name.
    QString sMsgItemPdfDamaged = QStringLiteral("元素 %1 的PDF数据已损坏，无法打印");
    // %1 the paper layout's rows, %2 its columns.
    QString sMsgNoLabelOnPage = QStringLiteral("纸张布局没有标签：%1 行 %2 列");
    // A run from the current record after a run that printed the last record.
    QString sMsgAllRecordsPrinted = QStringLiteral("数据已全部打印完成");
    // %1 the row's number in the SQL query, %2 its key ("id=3"), %3 the database's reason.
    QString sMsgWriteBackFailed = QStringLiteral("第 %1 行（%2）回写数据库失败：%3");
    // %1 why the run stopped before a label it had drawn was counted: its job is not sent, and
    // nothing of it counts.
    QString sMsgNothingCounted = QStringLiteral("%1（没有标签被打印或计数）");
    // %1 why the run stopped, %2 the record it stopped at, %3 the records of the run.
    QString sMsgRunStoppedAt = QStringLiteral("%1（打印在第 %2 笔记录处停止，共 %3 笔；之前的记录已打印并计数）");
    // %1 the database's reason: the job was printed, the write-backs are lost.
    QString sMsgWriteBackNotKept = QStringLiteral("%1（标签已打印并计数，但数据库没有保存它们的回写）");

    // In the language chosen now: all of them, or one.
    static TDocumentTexts Current();
    static QString Text(QString TDocumentTexts::*field);
    static TTextSection Keys();
};
