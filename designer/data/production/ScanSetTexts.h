#pragma once
// The texts of the scan-to-print settings dialog, language section "FmScanSet", with the
// lines that explain the mode.
#include <QString>
#include <QStringList>

#include "platform/LocalText.h"

struct TScanSetTexts {
    QString Caption = QStringLiteral("扫描打印参数");
    QString ActionSave = QStringLiteral("保存");
    QString ActionCancel = QStringLiteral("取消");
    QString ParaName = QStringLiteral("参数名称");
    QString SelectPara = QStringLiteral("选择参数");
    QString Copies = QStringLiteral("打印份数");
    QString AddPrefix = QStringLiteral("添加前缀");
    QString AddSuffix = QStringLiteral("添加后缀");
    QString SaveToFile = QStringLiteral("保存扫描记录到文件");
    QString FileName = QStringLiteral("文件名");
    QString SelectFile = QStringLiteral("选择文件");
    QString ClearFile = QStringLiteral("清空文件");
    QString EnableCom = QStringLiteral("启用串口扫描");
    QString SerialPort = QStringLiteral("扫描串口");
    QString Baud = QStringLiteral("串口速率");
    QString Len = QStringLiteral("长度");
    QString Label_BatchCnt = QStringLiteral("批次数量");
    QString MsgFileType = QStringLiteral("文本文件");
    // Ours: the Linux device the chosen port stands for.
    QString Device = QStringLiteral("串口设备");

    static TScanSetTexts Current();
    static QString Text(QString TScanSetTexts::*field);
    static TTextSection Keys();
    // The explanation: the built-in lines, or every "Item" of a loaded section (none: none).
    static QStringList Explanation();
};
