#pragma once
// The tray icon menu's texts, language section "Tray".
#include <QString>

#include "platform/LocalText.h"

struct TTrayTexts {
    QString ShowMain = QStringLiteral("显示主界面");
    QString Exit = QStringLiteral("退出程序");

    static TTrayTexts Current();
    static QString Text(QString TTrayTexts::*field);
    static TTextSection Keys();
};
