#pragma once
// The captions of the two-dimensional barcode frame, language section "Property2D".
#include <QString>

#include "designer/frames/PositionTexts.h"
#include "platform/LocalText.h"

struct TBar2DFrameTexts : TPositionTexts {
    QString GroupBarcode = QStringLiteral("条码");
    QString Rotate = QStringLiteral("旋转角度");
    QString QRProp = QStringLiteral("QR 属性");
    QString PDF417Prop = QStringLiteral("PDF417 属性");
    QString DataMatrixProp = QStringLiteral("DataMatrix 属性");
    QString PDF417ErrorLevel = QStringLiteral("纠错等级");
    QString PDF417CodePage = QStringLiteral("代码页");
    QString PDF417ZipMode = QStringLiteral("压缩模式");
    QString DataMatrixCodePage = QStringLiteral("代码页");
    QString DataMatrixLevel = QStringLiteral("等级");
    QString DataMatrixCoding = QStringLiteral("编码方式");
    QString QRCoding = QStringLiteral("编码方式");
    QString QRErrorLevel = QStringLiteral("纠错等级");
    // The rows of the lists: the automatic choice, the PDF417 error levels (%1 from 0 to 8),
    // the PDF417 compaction modes and the QR encodings that are words.
    QString Auto = QStringLiteral("自动");
    QString PDF417ErrorLevelRow = QStringLiteral("%1级");
    QString PDF417ZipText = QStringLiteral("字符模式");
    QString PDF417ZipNumeric = QStringLiteral("数字模式");
    QString PDF417ZipBinary = QStringLiteral("二进制模式");
    QString QRCodingNumeric = QStringLiteral("数字");
    QString QRCodingAlpha = QStringLiteral("字母");

    static TBar2DFrameTexts Current();
    static QString Text(QString TBar2DFrameTexts::*field);
    static TTextSection Keys();
};
