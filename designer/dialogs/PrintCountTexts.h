/*
 * Holds the print-quantity dialog's default Chinese texts and declares Current, Text and Keys,
 * which PrintCountTexts.cpp defines through BRX_DEFINE_TEXTS with its key table.
 */
#pragma once
// The print-quantity dialog's texts, language section "FmPrintCountData".
#include <QString>

#include "platform/LocalText.h"

struct TPrintCountTexts {
    QString Caption = QStringLiteral("设置打印数量");
    QString PrintCount = QStringLiteral("打印数据笔数");
    QString RepeatCount = QStringLiteral("每笔打印份数");
    QString PrintAll = QStringLiteral("打印全部");
    QString OK = QStringLiteral("确定");
    QString Cancel = QStringLiteral("取消");
    QString ckHideRepeatCnt = QStringLiteral("隐藏每笔打印份数");

    static TPrintCountTexts Current();
    static QString Text(QString TPrintCountTexts::*field);
    static TTextSection Keys();
};
