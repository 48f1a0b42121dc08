#pragma once
// Why the system refused an operation on a file, a device or a port, in the user's language:
// the reasons a user can act on. Language section "SystemReason".
#include <QString>

#include "platform/LocalText.h"

struct TSystemReasonTexts {
    QString sNoSuchFile = QStringLiteral("文件或文件夹不存在");
    QString sIsFolder = QStringLiteral("这是一个文件夹");
    QString sNotFolder = QStringLiteral("路径中有一部分不是文件夹");
    QString sNoPermission = QStringLiteral("没有权限");
    QString sDiskFull = QStringLiteral("磁盘空间已满");
    QString sReadOnly = QStringLiteral("文件系统是只读的");
    QString sExists = QStringLiteral("已经存在");
    QString sNameTooLong = QStringLiteral("名称太长");
    QString sTooManyOpen = QStringLiteral("打开的文件太多");
    QString sNoMemory = QStringLiteral("内存不足");
    QString sDeviceError = QStringLiteral("设备读写出错");
    QString sBusy = QStringLiteral("正在被使用");
    QString sAddressInUse = QStringLiteral("端口已被占用");
    QString sAddressUnavailable = QStringLiteral("地址不可用");
    // Any other error the system names: %1 its name (EXDEV) or number.
    QString sSystemError = QStringLiteral("系统错误 %1");
    // A program run for the user's work (a desktop tool) that did not do it.
    QString sProgramNotStarted = QStringLiteral("程序无法启动");
    QString sProgramCrashed = QStringLiteral("程序意外终止");
    QString sProgramTimedOut = QStringLiteral("程序没有在时限内结束");
    QString sProgramFailed = QStringLiteral("程序以代码 %1 结束");
    // A refusal whose cause cannot be told.
    QString sRefused = QStringLiteral("操作系统拒绝了此操作");

    static TSystemReasonTexts Current();
    static QString Text(QString TSystemReasonTexts::*field);
    static TTextSection Keys();
};
