#pragma once
// The texts of the print server's short-name list (section "FmPathItemList") and of its
// editor (section "TFmPathItemEdit").
#include <QString>

#include "platform/LocalText.h"

struct TPathItemListTexts {
    QString Title = QStringLiteral("文件名简称编辑列表");
    QString ActionAdd = QStringLiteral("新增");
    QString ActionEdit = QStringLiteral("编辑");
    QString ActionDel = QStringLiteral("删除");
    QString ActionExit = QStringLiteral("退出");
    QString ActionRefresh = QStringLiteral("刷新");
    QString SimpleName = QStringLiteral("文件名简称");
    QString FileName = QStringLiteral("文件名");

    static TPathItemListTexts Current();
    static QString Text(QString TPathItemListTexts::*field);
    static TTextSection Keys();
};

struct TPathItemEditTexts {
    QString Title = QStringLiteral("文件简称编辑");
    QString SimpleName = QStringLiteral("文件名简称");
    QString FileName = QStringLiteral("文件名");
    QString ButtonOK = QStringLiteral("确定");
    QString ButtonCancel = QStringLiteral("取消");
    // The file dialog's filter name, before "(*.qzd)".
    QString MsgLabelFile = QStringLiteral("标签文件");

    static TPathItemEditTexts Current();
    static QString Text(QString TPathItemEditTexts::*field);
    static TTextSection Keys();
};
