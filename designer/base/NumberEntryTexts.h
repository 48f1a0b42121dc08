#pragma once
// The words every whole-number spin box refuses a count with, language section "NumberEntry":
// one message for every window, so a count past its range reads the same wherever it is typed.
#include <QString>

#include "platform/LocalText.h"

struct TNumberEntryTexts {
    // A count typed outside its field's range: the field's caption, its least and its most.
    QString sMsgCountRange = QStringLiteral("%1必须是 %2 到 %3 之间的整数");

    static TNumberEntryTexts Current();
    static QString Text(QString TNumberEntryTexts::*field);
    static TTextSection Keys();
};
