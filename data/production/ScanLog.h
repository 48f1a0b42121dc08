#pragma once
// The scan log: every printed value appended to a text file the user chose.
#include <QString>

// Appends `text` and CR LF, UTF-8 without a byte-order mark, whatever the file held before;
// creates the file when missing. Raises EAppError when the file cannot be written.
void AppendUtf8Line(const QString &fileName, const QString &text);
