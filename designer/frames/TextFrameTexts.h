/*
 * Declares the text frame's captions as fields with built-in defaults. Current, Text and Keys are
 * defined by BRX_DEFINE_TEXTS, which reads them from the "PropertyText" section.
 */
#pragma once
// The captions of the text frame, language section "PropertyText".
#include <QString>

#include "designer/frames/PositionTexts.h"
#include "platform/LocalText.h"

// The position captions are inherited from TPositionTexts; the fields here cover only the font
// group.
struct TTextFrameTexts : TPositionTexts {
    QString GroupFont = QStringLiteral("字体");
    QString FontSize = QStringLiteral("字号");
    QString FontHeight = QStringLiteral("字体高度(mm)");
    QString FontWidth = QStringLiteral("字体宽度(mm)");
    QString FontGap = QStringLiteral("字符间隔");
    QString LineGap = QStringLiteral("行距(mm)");
    QString WordWrap = QStringLiteral("自动换行");
    QString Orientation = QStringLiteral("文字方向");
    QString AlignH = QStringLiteral("水平对齐");
    QString AlignV = QStringLiteral("垂直对齐");
    QString FontStyle = QStringLiteral("字体样式");
    QString AutoWidth = QStringLiteral("自动宽度");
    QString AutoHeight = QStringLiteral("自动高度");
    QString AutoSmall = QStringLiteral("空间不足时自动缩小字体");

    // Returns a copy filled for the language chosen now; the frame calls it on every UpdateMsg.
    static TTextFrameTexts Current();
    static QString Text(QString TTextFrameTexts::*field);
    static TTextSection Keys();
};
