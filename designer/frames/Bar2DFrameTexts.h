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

    static TBar2DFrameTexts Current();
    static QString Text(QString TBar2DFrameTexts::*field);
    static TTextSection Keys();
};
