// Any bytes as a label file: the document either loads, refuses the file as not a label
// file, or raises; when it does not load it is exactly as it was. A loaded document has
// page values a print can use, and what it saves loads again to the same bytes.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TLabelPrint doc;
    doc.SetTable(&table);
    const QString before = doc.SaveToString();
    bool loaded = false;
    try {
        loaded = doc.LoadFromBytes(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const EAppError &) {
        loaded = false;
    }
    if (!loaded) {
        if (doc.SaveToString() != before)
            std::abort(); // a refused file left part of itself behind
        return 0;
    }
    try {
        doc.CheckPageValues();
    } catch (const EAppError &) {
        std::abort(); // the load let through values no print can use
    }
    const QString saved = doc.SaveToString();
    TRecordTable again;
    DefineRecordFields(again);
    again.Open();
    TLabelPrint second;
    second.SetTable(&again);
    try {
        if (!second.LoadFromString(saved) || second.SaveToString() != saved)
            std::abort();
    } catch (const EAppError &) {
        std::abort(); // what we write must load again
    }
    return 0;
}
