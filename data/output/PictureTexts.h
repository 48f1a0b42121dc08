#pragma once
// The texts of saving a label as a picture, language section "FmSaveToPic".
#include <QString>

#include "platform/LocalText.h"

struct TPictureTexts {
    QString Caption = QStringLiteral("图片边框");
    QString BorderWidth = QStringLiteral("边框宽度");
    QString BorderColor = QStringLiteral("边框颜色");
    QString btOK = QStringLiteral("OK");
    QString btCancel = QStringLiteral("取消");
    // Ours: a picture too big to make or to write as JPEG.
    QString sMsgPictureTooLarge = QStringLiteral("图片太大（%1 x %2 像素），请缩小显示比例");
    // The completion message and its caption.
    QString sMsgSaveComplete = QStringLiteral("保存完成");
    QString sMsgSaveAsImage = QStringLiteral("保存为图片");
    // The file dialog's filter name, before "(*.jpg)".
    QString dlgSavePicFilter = QStringLiteral("JPEG 图像文件");

    // In the language chosen now: all of them, or one.
    static TPictureTexts Current();
    static QString Text(QString TPictureTexts::*field);
    static TTextSection Keys();
};
