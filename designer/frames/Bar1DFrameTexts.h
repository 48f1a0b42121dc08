#pragma once
// The captions of the linear-barcode frame, language section "PropertyBarcode".
#include <QString>

#include "designer/frames/PositionTexts.h"
#include "platform/LocalText.h"

struct TBar1DFrameTexts : TPositionTexts {
    QString GroupBarcode = QStringLiteral("条码");
    QString Rotate = QStringLiteral("旋转角度");
    QString PrintBetter = QStringLiteral("打印优化");
    QString ShowText = QStringLiteral("显示文本");
    QString FontSize = QStringLiteral("字号");
    QString FontHeight = QStringLiteral("字体高度(mm)");
    QString FontWidth = QStringLiteral("字体宽度(mm)");
    QString FontGap = QStringLiteral("字符间隔");
    // The key's old default misspells "对齐方式"; a file without the key shows the right word.
    QString AlignStyle = QStringLiteral("对齐方式");
    QString FontStyle = QStringLiteral("字体样式");
    QString MsgFullAscii = QStringLiteral("全字符");
    QString MsgAuto = QStringLiteral("自动");

    static TBar1DFrameTexts Current();
    static QString Text(QString TBar1DFrameTexts::*field);
    static TTextSection Keys();
};
