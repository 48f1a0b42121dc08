// Any bytes as the content of a grid's row or column list element, read as the label file
// reader reads it: reading never fails, never gives an empty or an over-long list, and what
// we write back reads again to the same values.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/items/GridLengthList.h"
#include "fuzz/support/LabelFileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QString> content =
        fuzztext::LabelFileText(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!content)
        return 0;
    const QString &text = *content;
    for (const std::optional<int> count : {std::optional<int>(), std::optional<int>(3)}) {
        const QList<TFixed> values = ReadLengthList(text, count, TFixed::FromInt(10));
        if (values.isEmpty() || values.size() > kMaxGridLines)
            std::abort();
        (void)SumLengths(values);
        QList<TFixed> again;
        if (!ParseLengthList(JoinLengthList(values), &again) || again != values)
            std::abort();
    }
    QList<TFixed> parsed;
    ParseLengthList(text, &parsed);
    return 0;
}
