#pragma once
#include <QString>

// Asks the desktop to open a file or a web address with its default application; the
// result is not waited for and failures are ignored, as with the Windows shell.
void OpenWithShell(const QString &fileOrUrl);
