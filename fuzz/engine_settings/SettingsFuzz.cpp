// Any bytes as Setting.ini: the settings always load (falling back to defaults), the file
// written back always loads to the same values, and no value holds a replacement character
// the bytes did not spell.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "engine/foundation/GSet.h"
#include "fuzz/support/LabelFileText.h"
#include "platform/DataRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Setting.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    TGSET first(path);
    TGSET second(path);
    if (first.SvrPort != second.SvrPort || first.Language != second.Language || first.PathItems != second.PathItems ||
        first.HideRepeatCnt != second.HideRepeatCnt || first.AutoRun != second.AutoRun ||
        first.PrinterName != second.PrinterName)
        std::abort();
    QStringList values{first.Language, first.PrinterName};
    for (const TPathItem &item : first.PathItems + first.ComPortPaths)
        values << item.Name << item.Path;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (values.join(QString()).contains(QChar(0xFFFD)) && !fuzztext::MaySpellReplacement(bytes))
        std::abort();
    return 0;
}
