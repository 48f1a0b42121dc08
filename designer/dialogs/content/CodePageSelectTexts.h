/*
 * Caption fields of the code-page picker with built-in default texts, and static accessors defined
 * by the shared texts macro.
 */
#pragma once
// The captions of the code-page picker, language section "FmCodePageSelect".
#include <QString>

#include "platform/LocalText.h"

struct TCodePageSelectTexts {
    QString Caption = QStringLiteral("选择代码页");
    QString btOK = QStringLiteral("确定");
    QString btCancel = QStringLiteral("取消");
    QString CODE_PAGE = QStringLiteral("代码页");
    // Both name columns start with one heading text.
    QString SHORT_NAME = QStringLiteral("说明");
    QString FULL_NAME = QStringLiteral("说明");

    static TCodePageSelectTexts Current();
    static QString Text(QString TCodePageSelectTexts::*field);
    static TTextSection Keys();
};
