// Any bytes as the content of a label file's packed record table (the "Data" element), read
// as the label file reader reads it: loading either raises EAppError and leaves the table as
// it was, or gives rows that pack and load again to the same rows, and no row holds a
// replacement character its packed stream did not hold.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "engine/table/RecordTable.h"
#include "fuzz/support/InnerMutation.h"
#include "fuzz/support/LabelFileText.h"
#include "platform/AppError.h"

namespace {

QStringList Dump(const TRecordTable &t)
{
    QStringList rows;
    for (qsizetype row = 0; row < t.RecordCount(); ++row)
        for (int f = 0; f < t.FieldCount(); ++f)
            rows << (t.IsNullAt(row, f) ? QStringLiteral("<null>") : t.StringAt(row, f));
    return rows;
}

} // namespace

// Mutations reach the packed stream's contents; see InnerMutation.h.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    return fuzzmutation::MutateInside(data, size, maxSize, seed, fuzzmutation::MutatePacked);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    table.Append();
    table.SetString(1, u"before");
    table.Post();
    const std::optional<QString> text =
        fuzztext::LabelFileText(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!text)
        return 0;
    try {
        LoadTableFromText(table, *text);
    } catch (const EAppError &) {
        if (table.RecordCount() != 1 || table.StringAt(0, 1) != QStringLiteral("before"))
            std::abort(); // a failed load must not touch the table
        return 0;
    }
    const QStringList loaded = Dump(table);
    // The stream's texts are UTF-8 or damage: a replacement character comes only from one
    // the stream holds.
    if (loaded.join(QString()).contains(QChar(0xFFFD)) && !PackedTextToBytes(*text).contains("\xEF\xBF\xBD"))
        std::abort();
    TRecordTable again;
    DefineRecordFields(again);
    again.Open();
    LoadTableFromText(again, SaveTableToText(table));
    if (Dump(again) != loaded)
        std::abort();
    return 0;
}
