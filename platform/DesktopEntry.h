#pragma once
// What the free desktops' entries share: the XDG base folders and the escaping of
// desktop-entry values (autostart entries, the label files' application entry).
#include <QString>

// $XDG_CONFIG_HOME, else ~/.config.
QString XdgConfigHome();
// $XDG_DATA_HOME, else ~/.local/share.
QString XdgDataHome();
// A desktop-entry value: backslashes and line breaks escaped.
QString DesktopEntryValue(QString value);
// A program path for an Exec key: quoted (with the quoting rule's escapes) when it holds
// blanks or quotation marks, so that it stays one argument.
QString DesktopExecProgram(const QString &program);
// Writes a whole text file through a temporary file; raises EAppError naming the file.
void WriteDesktopFile(const QString &path, const QString &text);
