#pragma once
// The messages of the print devices. Language section "PrintDevice".
#include <QString>

#include "platform/LocalText.h"

struct TPrintDeviceTexts {
    QString sMsgPrinterNotInstalled = QStringLiteral("打印机“%1”未安装。");
    QString sMsgPaperNotTaken = QStringLiteral("打印机“%1”不支持 %2 x %3 毫米的纸张。");
    QString sMsgJobCannotStart = QStringLiteral("打印机“%1”上的打印作业无法开始。");
    QString sMsgCannotNewPage = QStringLiteral("打印机“%1”无法开始新的一页。");
    QString sMsgAlreadyPrinting = QStringLiteral("打印机“%1”正在打印。");
    QString sMsgNoDefaultPrinter = QStringLiteral("没有默认打印机。");
    QString sMsgOptionsNotKept = QStringLiteral("无法保存打印机“%1”的选项。");
    // The print system did not take a job: nothing of it prints, and the run counts nothing.
    QString sMsgJobNotAccepted = QStringLiteral("打印机“%1”拒绝接收打印作业，没有打印任何标签。");
    QString sMsgJobQueueGone = QStringLiteral("打印机“%1”已不存在，打印作业没有送出，没有打印任何标签。");
    QString sMsgJobNotTaken = QStringLiteral("打印系统没有接收打印机“%1”的打印作业（状态 %2），没有打印任何标签。");

    // In the language chosen now: all of them, or one.
    static TPrintDeviceTexts Current();
    static QString Text(QString TPrintDeviceTexts::*field);
    static TTextSection Keys();
};
