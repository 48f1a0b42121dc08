#pragma once
// The messages every layer may raise: the report of an unexpected failure and the file
// errors. Language section "AppError".
#include <QString>

#include "platform/LocalText.h"

struct TAppTexts {
    QString sMsgUnexpected = QStringLiteral("程序出错：%1");
    QString sMsgCannotOpen = QStringLiteral("无法打开“%1”：%2");
    QString sMsgCannotRead = QStringLiteral("无法读取“%1”：%2");
    QString sMsgCannotWrite = QStringLiteral("无法写入“%1”：%2");
    QString sMsgCannotCreate = QStringLiteral("无法创建“%1”：%2");
    QString sMsgCannotDelete = QStringLiteral("无法删除“%1”：%2");
    QString sMsgCannotCopy = QStringLiteral("无法复制“%1”以供读取：%2");
    QString sMsgCannotRun = QStringLiteral("无法运行“%1”：%2");
    // Bytes read from outside that are not text in their encoding: the offset, the encoding.
    QString sMsgNotText = QStringLiteral("从第 %1 字节起不是 %2 文本");
    // A name read from outside that is a folder, a device or a pipe rather than a file.
    QString sMsgNotRegularFile = QStringLiteral("不是普通文件");

    // In the language chosen now: all of them, or one.
    static TAppTexts Current();
    static QString Text(QString TAppTexts::*field);
    static TTextSection Keys();
};

class QFileDevice;

// Raises EAppError with one of the file messages above, naming the file and why it failed, in
// the user's language (SystemReason.h).
[[noreturn]] void RaiseFileError(QString TAppTexts::*message, const QString &fileName, const QString &detail);
// The same for a file Qt failed on: its name, and why as the file system shows it for the use
// the message names (opening, reading and copying read; writing and creating write; deleting
// removes).
[[noreturn]] void RaiseFileError(QString TAppTexts::*message, const QFileDevice &file);
