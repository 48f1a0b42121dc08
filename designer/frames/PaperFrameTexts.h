/*
 * Holds the paper frame's fourteen captions, both group titles and row labels, as string members.
 * Static functions give the set for the current language, a single caption by member pointer, and
 * the section's keys.
 */
#pragma once
// The captions of the paper frame, language section "PropertyPaper".
#include <QString>

#include "platform/LocalText.h"

// Unlike the grid frame's texts, this struct does not start with the position captions, since the
// paper frame has no position rows.
struct TPaperFrameTexts {
    QString GroupPaperSize = QStringLiteral("纸张大小");
    QString PaperWidth = QStringLiteral("纸张宽度");
    QString PaperHeight = QStringLiteral("纸张高度");
    QString GroupLabelSize = QStringLiteral("标签大小和位置");
    QString LabelWidth = QStringLiteral("标签宽度");
    QString LabelHeight = QStringLiteral("标签高度");
    QString Left = QStringLiteral("左边距");
    QString Top = QStringLiteral("顶边距");
    QString GroupLayout = QStringLiteral("标签布局");
    QString Row = QStringLiteral("行数");
    QString Col = QStringLiteral("列数");
    QString GapR = QStringLiteral("行距");
    QString GapC = QStringLiteral("列距");
    QString GroupPrinter = QStringLiteral("打印机");

    static TPaperFrameTexts Current();
    // Takes a pointer to one caption member, so a single caption can be read by field.
    static QString Text(QString TPaperFrameTexts::*field);
    static TTextSection Keys();
};
