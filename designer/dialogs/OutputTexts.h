#pragma once
// The texts of the file-association dialog (section "FmFileLink") and the spacing input
// (section "FmInputSpace").
#include <QString>

#include "platform/LocalText.h"

struct TFileLinkTexts {
    QString Caption = QStringLiteral("关联文件类型");
    QString btLink = QStringLiteral("关联 *.qzd 类型文件到Brindomex");
    QString btUnlink = QStringLiteral("取消 *.qzd 类型文件的打开方式");
    // The messages when the association is made or removed, and their caption.
    QString sMsgLinked = QStringLiteral("关联完成");
    QString sMsgUnlinked = QStringLiteral("取消完成");
    QString sMsgFileLink = QStringLiteral("文件关联");

    static TFileLinkTexts Current();
    static QString Text(QString TFileLinkTexts::*field);
    static TTextSection Keys();
};

struct TInputSpaceTexts {
    QString Caption = QStringLiteral("间距");
    QString LabelGap = QStringLiteral("请输入间距(mm)");
    QString btOK = QStringLiteral("确定");
    QString btCancel = QStringLiteral("取消");

    static TInputSpaceTexts Current();
    static QString Text(QString TInputSpaceTexts::*field);
    static TTextSection Keys();
};
