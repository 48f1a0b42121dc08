#pragma once
// Starting the program with the user's session. On Windows this is a value under the Run
// key; on the free desktops it is an XDG autostart entry ($XDG_CONFIG_HOME/autostart).
#include <QString>

// Writes (flag set) or removes (flag clear) the autostart entry named `valueName` that
// runs `command`. Writing raises EAppError when the entry cannot be written;
// a removal that fails is silent.
void SetAutoRun(const QString &valueName, const QString &command, bool flag);
// The file that SetAutoRun writes for `valueName`.
QString AutoRunEntryPath(const QString &valueName);
