/*
 * Hands a path or an address to the desktop. An existing path becomes a file URL built from its
 * absolute path, and anything else is parsed as user input, such as a web address.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void OpenWithShell(const QString &fileOrUrl)
{
    const QUrl url = QFileInfo::exists(fileOrUrl) ? QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath())
                                                  : QUrl::fromUserInput(fileOrUrl);
    QDesktopServices::openUrl(url);
}
