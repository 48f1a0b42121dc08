#pragma once
// The texts of the non-repeating batch generation, language section "FmBatchGenNoRepeat":
// the dialog's captions and the refusals of the generation itself.
#include <QString>

#include "platform/LocalText.h"

struct TBatchGenTexts {
    QString Caption = QStringLiteral("批量生成数据");
    QString LabelField = QStringLiteral("字段");
    QString LabelPrefix1 = QStringLiteral("前缀1");
    QString LabelPrefix2 = QStringLiteral("前缀2");
    QString LabelPrefix3 = QStringLiteral("前缀3");
    QString LabelSuffix1 = QStringLiteral("后缀1");
    QString LabelSuffix2 = QStringLiteral("后缀2");
    QString LabelSuffix3 = QStringLiteral("后缀3");
    QString LabelLen = QStringLiteral("变化数据长度");
    QString LabelInitValue = QStringLiteral("变化数据初始值");
    QString LabelStep = QStringLiteral("变化增量");
    QString LabelRadix = QStringLiteral("进制");
    QString LabelChars = QStringLiteral("字符序列");
    QString LabelNum = QStringLiteral("生成数据笔数");
    QString ckIsDate1 = QStringLiteral("日期");
    QString ckIsDate2 = QStringLiteral("日期");
    QString ActionOK = QStringLiteral("确定");
    QString ActionCancel = QStringLiteral("取消");
    QString sMsgField = QStringLiteral("字段");
    // The radix choices: decimal, hexadecimal, base 36, base 34 without I and O, custom.
    QString Radix0 = QStringLiteral("十进制(0-9)");
    QString Radix1 = QStringLiteral("十六进制(0-9,A-F)");
    QString Radix2 = QStringLiteral("36进制(0-9,A-Z)");
    QString Radix3 = QStringLiteral("34进制(0-9,A-Z,去IO)");
    QString Radix4 = QStringLiteral("自定义");
    QString sMsgCharacterCannotEmpty = QStringLiteral("字符序列不能为空");
    QString sMsgCharacterNum2 = QStringLiteral("字符序列字符数量不能小于2");
    QString sMsgCurValueCannotEmpty = QStringLiteral("当前值不能为空");
    QString sMsgCurValueError = QStringLiteral("当前值存在不合法字符");
    QString sMsgStepCannotEmpty = QStringLiteral("变化增量不能为0");
    QString sMsgLengthError = QStringLiteral("当前值长度不能大于序列号长度");
    // Ours: a batch whose counter would go below zero or past the largest 64-bit number,
    // where it would wrap and repeat codes already handed out.
    QString sMsgValueOverflow = QStringLiteral("变化数据超出范围，生成的数据会重复");

    // In the language chosen now: all of them, or one.
    static TBatchGenTexts Current();
    static QString Text(QString TBatchGenTexts::*field);
    static TTextSection Keys();
};
