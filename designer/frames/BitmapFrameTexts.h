#pragma once
// The captions of the picture and PDF frames (section "PropertyImage") and of the
// reverse-video frame (section "PropertyReverse").
#include <QString>

#include "designer/frames/PositionTexts.h"
#include "platform/LocalText.h"

struct TImageFrameTexts : TPositionTexts {
    QString GroupOther = QStringLiteral("其它");
    QString JustShow = QStringLiteral("作为背景(不打印)");
    QString RotateLeft = QStringLiteral("左旋转");
    QString RotateRight = QStringLiteral("右旋转");
    QString Convert = QStringLiteral("彩色转黑白");
    QString GroupBoxPathPara = QStringLiteral("路径参数");
    QString ButtonSelectPara = QStringLiteral("选择参数");

    static TImageFrameTexts Current();
    static QString Text(QString TImageFrameTexts::*field);
    static TTextSection Keys();
};

struct TReverseFrameTexts : TPositionTexts {
    static TReverseFrameTexts Current();
    static QString Text(QString TReverseFrameTexts::*field);
    static TTextSection Keys();
};
