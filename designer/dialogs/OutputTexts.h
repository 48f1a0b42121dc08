#pragma once
// The texts of the file-association dialog (section "FmFileLink") and the spacing input
// (section "FmInputSpace"). The completion messages of these dialogs and of saving a
// picture follow the language setting instead of the language file.
#include <QString>

#include "platform/LocalText.h"

struct TFileLinkTexts {
    QString Caption = QStringLiteral("关联文件类型");
    QString btLink = QStringLiteral("关联 *.qzd 类型文件到Brindomex");
    QString btUnlink = QStringLiteral("取消 *.qzd 类型文件的打开方式");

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

// A completion message and its caption in the language setting's choice: Chinese for
// "CHINESE", English otherwise.
struct TSettingMessage {
    const char *chineseText;
    const char *chineseCaption;
    const char *otherText;
    const char *otherCaption;
};
inline constexpr TSettingMessage kMsgPictureSaved = {"保存完成", "保存为图片", "Save Complete", "Save as image"};
inline constexpr TSettingMessage kMsgLinked = {"关联完成", "文件关联", "Association Complete", "File association"};
inline constexpr TSettingMessage kMsgUnlinked = {"取消完成", "文件关联", "Cancel complete", "File association"};
// Shows it with the OK button in the user-interface language.
void ShowSettingMessage(const TSettingMessage &message);
