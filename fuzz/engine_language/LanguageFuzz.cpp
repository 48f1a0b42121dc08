// Any bytes as a language file: it loads or is refused, the shared messages are always
// applied, and lists never grow past the entries they replace.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "engine/foundation/GLang.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/english.txt");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    TGLang lang;
    lang.LoadFile(path);
    lang.UpdateMsg();
    QStringList entries{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (const char *section : {"GLang", "Main", "/Language/GLang"})
        lang.Section(QLatin1String(section)).ApplyList(QStringLiteral("Item"), entries);
    if (entries.size() != 3)
        std::abort();
    return 0;
}
