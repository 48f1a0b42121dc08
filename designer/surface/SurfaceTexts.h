#pragma once
// The texts of the property panel's captions and the picture-file filter, language section
// "PropertyHolder".
#include <QString>

#include "platform/LocalText.h"

struct TSurfaceTexts {
    QString sMsgPropPaper = QStringLiteral("属性-纸张标签");
    QString sMsgPropBarcode = QStringLiteral("属性-条码");
    QString sMsgProp2D = QStringLiteral("属性-二维码");
    QString sMsgPropText = QStringLiteral("属性-文本");
    QString sMsgPropShape = QStringLiteral("属性-形状");
    QString sMsgPropLine = QStringLiteral("属性-直线");
    QString sMsgPropGrid = QStringLiteral("属性-表格");
    QString sMsgPropImage = QStringLiteral("属性-图片");
    QString sMsgPropPdf = QStringLiteral("属性-PDF");
    QString sMsgPropReverse = QStringLiteral("属性-反显块");
    QString sMsgPictureFile = QStringLiteral("图片文件");

    // From the current language; a missing section or key keeps the built-in text.
    static TSurfaceTexts FromCurrentLang();
    // The section with its keys and built-in texts.
    static TTextSection Keys();
    // The frame key and caption for the current item's exact class (none: the paper frame).
    struct TFrameChoice {
        QString frameKey;
        QString caption;
    };
    TFrameChoice FrameFor(const QString &className) const;
};
