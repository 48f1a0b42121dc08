#pragma once
// The texts of the about box, language section "FmAbout": its caption, the program's
// description and the lines of common shortcut keys (the section's "Item" entries).
#include <QString>
#include <QStringList>

#include "platform/LocalText.h"

struct TAboutTexts {
    QString Caption = QStringLiteral("关于");
    QString SoftName = QStringLiteral("条码打印软件");

    static TAboutTexts Current();
    static QString Text(QString TAboutTexts::*field);
    static TTextSection Keys();

    // The list's lines without a section "FmAbout".
    static QStringList BuiltInLines();
    // The list's lines for the language loaded now: every "Item" of the section, which
    // replace all built-in lines (a section without them leaves the list empty).
    static QStringList CurrentLines();
};
