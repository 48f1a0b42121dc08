/*
 * Holds the printer options dialog's default Chinese texts and declares Current, Text and Keys,
 * which PrinterOptionsTexts.cpp defines with its four-entry key table.
 */
#pragma once
// The printer options dialog's texts, language section "FmPrinterOptions".
#include <QString>

#include "platform/LocalText.h"

struct TPrinterOptionsTexts {
    QString Caption = QStringLiteral("打印机属性");
    QString NoOptions = QStringLiteral("该打印机没有可设置的选项。");
    QString ActionOK = QStringLiteral("确定");
    QString ActionCancel = QStringLiteral("取消");

    static TPrinterOptionsTexts Current();
    static QString Text(QString TPrinterOptionsTexts::*field);
    static TTextSection Keys();
};
