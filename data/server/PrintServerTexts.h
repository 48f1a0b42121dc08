#pragma once
// The texts of the print server, language section "FmPrintServer": the window's captions,
// the replies and the log words. The connection threads read them from a copy that the
// window hands to the server whenever the language changes, never from the language object
// itself, which belongs to the main thread.
#include <QString>

#include "platform/LocalText.h"

class TLangSection;

struct TPrintServerTexts {
    QString Title = QStringLiteral("打印服务器");
    QString Port = QStringLiteral("端口号");
    QString ActionStart = QStringLiteral("开始");
    QString ActionStop = QStringLiteral("结束");
    QString ActionSetting = QStringLiteral("文件简称列表");
    QString AutoRun = QStringLiteral("开机自动启动服务");
    QString sMsgPort1000 = QStringLiteral("端口号不能小于1000");
    QString sMsgSNCannotEmpty = QStringLiteral("序列号不能为空");
    QString sMsgSNError = QStringLiteral("序列号存在不合法字符");
    QString sMsgSNOver = QStringLiteral("序列号超出范围");
    QString sMsgSNTooLong = QStringLiteral("序列号长度太长");
    QString sMsgFile = QStringLiteral("文件");
    QString sMsgNotExist = QStringLiteral("不存在");
    QString sMsgSN = QStringLiteral("序列号");
    QString sMsgClient = QStringLiteral("客户端");
    QString sMsgConnected = QStringLiteral("连接");
    QString sMsgDisConnected = QStringLiteral("断开");
    QString sMsgRecv = QStringLiteral("收到");
    QString sMsgFormatError = QStringLiteral("数据格式不正确");
    QString sMsgFileNameEmpty = QStringLiteral("FILE_NAME为空");
    QString sMsgStartPrint = QStringLiteral("开始打印");
    QString sMsgPrintCompleted = QStringLiteral("打印完成");
    // Ours: a file that is there but is no label file, and a member sent as null.
    QString sMsgNotLabelFile = QStringLiteral("不是标签文件");
    QString sMsgNoValue = QStringLiteral("没有值");
    // Ours: a port above the range, and one the system does not let us listen on.
    QString sMsgPortOver = QStringLiteral("端口号不能大于65535");
    QString sMsgCannotListen = QStringLiteral("无法在端口 %1 上监听：%2");
    // Ours: a member whose name or value holds U+0000 (%1 its name), refused before anything
    // is read or printed.
    QString sMsgMemberHoldsNul = QStringLiteral("请求的 %1 含有字符 U+0000，任何值都不能含有该字符，未打印任何内容");

    // Every text from the section; a missing section or key keeps the built-in text.
    static TPrintServerTexts FromSection(const TLangSection &section);
    static TTextSection Keys();
};
