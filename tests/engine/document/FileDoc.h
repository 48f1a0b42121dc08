#pragma once
// What the label-file tests share: a document printing from a record table of its own, as a
// print-server request does (so one file's records never reach the next test), and the
// message a load raises.
#include <QString>

#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"

struct TFileDoc {
    TFileDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
    }
    void AddRecord(const QString &field1)
    {
        table.Append();
        table.SetValue(QStringLiteral("field1"), field1);
        table.Post();
    }
    TRecordTable table;
    TLabelPrint doc;
};

// The message a load of `file` raises; empty when it loads.
inline QString LoadRefusal(TLabelPrint &doc, const QString &file)
{
    try {
        doc.LoadFromString(file);
    } catch (const EAppError &e) {
        return e.Message();
    }
    return QString();
}
