#pragma once
// The captions of the position and size group, under the same keys in every item frame's
// section; each frame's texts struct starts with them.
#include <QString>

struct TPositionTexts {
    QString GroupPositon = QStringLiteral("位置大小");
    QString MarginLeft = QStringLiteral("左边距");
    QString MarginTop = QStringLiteral("顶边距");
    QString Width = QStringLiteral("宽度");
    QString Height = QStringLiteral("高度");
};
