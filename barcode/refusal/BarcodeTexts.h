#pragma once
// The words of the encoders' refusals (BarcodeRefusal.h), language section "BarcodeRefusal". The
// language object hands its lookup down to the platform layer, so these texts follow the
// language chosen, as the platform's own messages do; Simplified Chinese is built in.
#include <QString>

#include "platform/LocalText.h"

struct TBarcodeTexts {
    QString sMsgNotNumeric = QStringLiteral("%1 条码只能包含数字，“%2”不是数字");
    QString sMsgUnknownSymbology = QStringLiteral("没有编号为 %1 的条码类型");
    QString sMsgPatternFault = QStringLiteral("条码引擎生成了无法绘制的图案");
    QString sMsgTooManyDigits = QStringLiteral("%1 条码最多容纳 %2 位数字，该文本有 %3 位");
    QString sMsgDigitPairs = QStringLiteral("%1 条码以两位一组编码数字，该文本的数字个数须为偶数");
    QString sMsgBadCharacter = QStringLiteral("%1 条码不能包含字符“%2”");
    QString sMsgStartStopInside = QStringLiteral("%1 条码中，“%2”只能位于文本的开头或结尾");
    QString sMsgCannotEncodeAs = QStringLiteral("该文本无法编码为 %1 条码");
    QString sMsgEmptyText = QStringLiteral("文本为空，无法生成 %1 条码");
    QString sMsgTextTooBig = QStringLiteral("文本太长，%1 条码容纳不下");
    QString sMsgTextTooBigForSize = QStringLiteral("文本太长，%1 模块的 DataMatrix 条码容纳不下");
    QString sMsgCodePageUnsupported = QStringLiteral("不支持代码页 %1");
    QString sMsgCodePageLacks = QStringLiteral("文本含有代码页 %1 中没有的字符");
    QString sMsgShiftJisLacks = QStringLiteral("文本含有无法用 Shift JIS 编码的字符");
    QString sMsgModuleSize = QStringLiteral("模块尺寸为 %1 × %2 像素，条码将打印为空白：宽和高都须至少为 1");
    QString sMsgNoRoom = QStringLiteral("项目的宽度或高度不大于 0，条码将打印为空白");
    QString sMsgWrongCheckDigit = QStringLiteral("%1 条码文本的最后一位是校验位，应为 %2，而不是 %3");
    QString sMsgBarsTooNarrow =
        QStringLiteral("%1 条码至少需要 %2 mm 长，才能在 %3 dpi 下使最窄的条至少有一个打印点宽；项目只有 %4 mm");
    QString sMsgPastLabelEdge = QStringLiteral("%1 条码将超出标签边缘 %2 mm，无法完整打印");

    // In the language chosen now: all of them, or one.
    static TBarcodeTexts Current();
    static QString Text(QString TBarcodeTexts::*field);
    static TTextSection Keys();
};
