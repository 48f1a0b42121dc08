/*
 * Holds the grid frame's captions as one string member each, starting with the shared position
 * captions. Static functions give the whole set for the current language, a single caption picked
 * by member pointer, and the section's keys.
 */
#pragma once
// The captions of the grid frame, language section "PropertyGrid".
#include <QString>

#include "designer/frames/PositionTexts.h"
#include "platform/LocalText.h"

// A default-constructed set holds the initializers below, after the five inherited position
// captions.
struct TGridFrameTexts : TPositionTexts {
    QString GroupOther = QStringLiteral("其它");
    QString FrameWidth = QStringLiteral("边框线粗");
    QString LineWidth = QStringLiteral("表格线粗");
    QString Rows = QStringLiteral("行数");
    QString Cols = QStringLiteral("列数");
    QString RowHeights = QStringLiteral("行高");
    QString ColWidths = QStringLiteral("列宽");
    QString FrameTop = QStringLiteral("上边框");
    QString FrameBottom = QStringLiteral("下边框");
    QString FrameLeft = QStringLiteral("左边框");
    QString FrameRight = QStringLiteral("右边框");
    QString RowEqual = QStringLiteral("平均分布各行");
    QString ColEqual = QStringLiteral("平均分布各列");

    static TGridFrameTexts Current();
    // Takes a pointer to one of the caption members, so a caller can read a single caption without
    // handling the whole set.
    static QString Text(QString TGridFrameTexts::*field);
    static TTextSection Keys();
};
