#pragma once
// The texts of scan-to-print: the work window's, language section "FmScanWork" (the serial
// port raises its open error from here too, and both production modes tell a chunk that is
// not text with it).
#include <QString>

#include "platform/LocalText.h"

struct TScanWorkTexts {
    QString Caption = QStringLiteral("扫描打印");
    QString ActionStart = QStringLiteral("开始");
    QString ActionStop = QStringLiteral("停止");
    QString ActionSetting = QStringLiteral("参数");
    QString ActionExit = QStringLiteral("关闭");
    QString Barcode = QStringLiteral("条码");
    QString msgErr = QStringLiteral("错误");
    QString msgErrOpenCom = QStringLiteral("打开串口错误");
    QString msgStopWork = QStringLiteral("请先停止工作");
    QString msgLengthCheckFail = QStringLiteral("长度校验失败");
    // Ours, for both production modes: a serial chunk that is not text (why, its bytes).
    QString msgScanNotText = QStringLiteral("扫描内容不是文本，没有打印：%1（%2）");
    // Ours: a collected code's line once it printed (the code), or could not print and left
    // the batch (the code, why).
    QString msgCodePrinted = QStringLiteral("%1 — 已打印");
    QString msgCodeNotPrinted = QStringLiteral("%1 — 未打印：%2");
    // Ours, for both: a serial chunk holding U+0000 (its place from 1, its bytes).
    QString msgScanHoldsNul =
        QStringLiteral("扫描内容在第 %1 个字符处含有字符 U+0000，任何值都不能含有该字符，没有打印（%2）");

    static TScanWorkTexts Current();
    static QString Text(QString TScanWorkTexts::*field);
    static TTextSection Keys();
};
