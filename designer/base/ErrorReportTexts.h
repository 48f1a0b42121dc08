#pragma once
// The caption of the application-wide error report: the main window's error word, language
// section "Main", which the report reads itself because it lies below the main window.
#include <QString>

#include "platform/LocalText.h"

struct TErrorReportTexts {
    QString MsgError = QStringLiteral("错误");

    static TErrorReportTexts Current();
    static QString Text(QString TErrorReportTexts::*field);
    static TTextSection Keys();
};
