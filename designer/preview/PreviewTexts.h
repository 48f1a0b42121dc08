/*
 * Holds the preview window's caption and command texts as members with built-in defaults.
 */
#pragma once
// The preview window's texts, language section "FmPreview".
#include <QString>

#include "platform/LocalText.h"

struct TPreviewTexts {
    QString Caption = QStringLiteral("预览");
    QString Action_Print = QStringLiteral("打印");
    QString Action_Close = QStringLiteral("关闭");
    QString Action_Prev = QStringLiteral("上一页");
    QString Action_Next = QStringLiteral("下一页");
    QString Action_Auto = QStringLiteral("自动");

    // Current, Text and Keys match the statics of TMainTexts and TTrayTexts.
    static TPreviewTexts Current();
    static QString Text(QString TPreviewTexts::*field);
    static TTextSection Keys();
};
