#pragma once
// The captions of the line frame (section "PropertyLine", with the lists "CapStartItem" and
// "CapDashItem") and of the shape frame (section "PropertyShape").
#include <QString>
#include <QStringList>

#include "designer/frames/PositionTexts.h"
#include "platform/LocalText.h"

struct TLineFrameTexts : TPositionTexts {
    QString GroupOther = QStringLiteral("其它");
    QString Label_LineWidth = QStringLiteral("线宽");
    QString Label_LineStyle = QStringLiteral("线型");
    QString Label_StartLineCap = QStringLiteral("起点线帽");
    QString Label_StopLineCap = QStringLiteral("终点线帽");
    QString Label_DotLineCap = QStringLiteral("虚线线帽");

    static TLineFrameTexts Current();
    static QString Text(QString TLineFrameTexts::*field);
    static TTextSection Keys();
    // The cap rows in the language chosen now; a shorter list in the file leaves the rows it
    // does not reach with their built-in texts.
    static QStringList CapRows();
    static QStringList DashCapRows();
};

struct TShapeFrameTexts : TPositionTexts {
    QString GroupOther = QStringLiteral("其它");
    QString Shape = QStringLiteral("形状");
    QString LineWidth = QStringLiteral("线粗");
    QString LineStyle = QStringLiteral("线型");
    QString Radius = QStringLiteral("圆角半径");
    QString IsFill = QStringLiteral("填充");

    static TShapeFrameTexts Current();
    static QString Text(QString TShapeFrameTexts::*field);
    static TTextSection Keys();
};
