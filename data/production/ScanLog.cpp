/*
 * Appends one UTF-8 line to the scan log file and raises on any write failure.
 */
#include "data/production/ScanLog.h"

#include <QFile>

#include "platform/AppTexts.h"

void AppendUtf8Line(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        RaiseFileError(&TAppTexts::sMsgCannotWrite, file);
    const QByteArray line = text.toUtf8() + QByteArrayLiteral("\r\n");
    // A short write and a failed flush both count as a failed write.
    if (file.write(line) != line.size() || !file.flush())
        RaiseFileError(&TAppTexts::sMsgCannotWrite, file);
}
