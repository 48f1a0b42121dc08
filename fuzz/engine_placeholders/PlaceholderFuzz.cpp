// Placeholder expansion of any item text, with any parameter names and values, a serial
// number of any name, text-file lines and a record table of a few rows: it never crashes,
// the only error is the record table's field-not-found error (and only for a text that holds
// a table-field placeholder), a text without "[#" comes back unchanged, and expanding the
// same text twice gives the same result.
//
// Input: 4 bytes of settings (records 0-4, current record, text-file delimiter, counters),
// then UTF-8 parts separated by NUL bytes: the item text, two parameter names and values,
// the serial number's name, the text-file lines (separated by line feeds), and one field1
// value per record. Other bytes are no text: the texts come from label files and entries,
// whose readers let only UTF-8 through.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/table/DmBar.h"
#include "engine/table/TableTexts.h"
#include "fuzz/support/LabelFileText.h"
#include "platform/AppError.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Whether `message` is `format` with its "%1" filled in.
bool Fills(const QString &message, const QString &format)
{
    const qsizetype at = format.indexOf(QLatin1String("%1"));
    return message.startsWith(format.left(at)) && message.endsWith(format.mid(at + 2));
}

QString Part(const QList<QByteArray> &parts, int i)
{
    return i < parts.size() ? QString::fromUtf8(parts[i]) : QString();
}

// One document and table for the whole run, so the SQL source's failure to connect is
// remembered once instead of tried for every input. Port 1 on the loopback refuses at once.
struct TFuzzDoc {
    TFuzzDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        doc.FLabelSql.DriverID = 2;
        doc.FLabelSql.Server = QStringLiteral("127.0.0.1:1");
        doc.FLabelSql.SqlRead = {QStringLiteral("select 1")};
        SetClock([] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)); });
        SetGuidSource([] { return QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555"); });
    }
    TRecordTable table;
    TLabelPrint doc;
};

// Expands, telling whether the expansion was refused: a field name the record table lacks,
// or values that make the text grow past its limit.
bool Expand(const TLabelPrint &doc, const QString &text, QString &result)
{
    try {
        result = doc.ExpandPlaceholders(text);
        return true;
    } catch (const EAppError &e) {
        // No language is chosen here: the messages are the built-in texts.
        const bool missingField = Fills(e.Message(), TTableTexts().sMsgFieldNotFound);
        const bool tooLong = Fills(e.Message(), TEngineTexts().sMsgExpandedTooLong);
        Check(missingField || tooLong);
        if (missingField)
            Check(doc.IsUseTableFieldChar(text));
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4 || size > 4096)
        return 0;
    static TFuzzDoc fuzz;
    TLabelPrint &doc = fuzz.doc;
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data + 4), static_cast<qsizetype>(size - 4)).split('\0');
    for (const QByteArray &part : parts) {
        if (!fuzztext::OutsideText(part))
            return 0;
    }
    const QString text = Part(parts, 0);

    doc.FParas.clear();
    for (int p = 0; p < 2; ++p) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = Part(parts, 1 + 2 * p);
        para->Value = Part(parts, 2 + 2 * p);
        doc.AddPara(std::move(para));
    }
    doc.FSNs.clear();
    auto sn = std::make_unique<TLabelSN>(Part(parts, 5));
    sn->ValueCur = QStringLiteral("42");
    doc.AddSN(std::move(sn));
    doc.listTxtData = Part(parts, 6).split(QLatin1Char('\n'));
    doc.FLabelTxtData.Delimeter = data[2] % 6;
    doc.FLabelTxtData.CurPos = data[2] / 6 % 4;
    doc.gDataIdx = data[3];
    doc.gPageCnt = -static_cast<qint64>(data[3]);
    doc.FLabelGuid.clear();

    fuzz.table.EmptyTable();
    const int records = data[0] % 5;
    for (int r = 0; r < records; ++r) {
        fuzz.table.Append();
        fuzz.table.SetValue(QStringLiteral("field1"), Part(parts, 7 + r));
        fuzz.table.Post();
    }
    if (records > 0)
        fuzz.table.MoveTo(data[1] % records);

    QString first, second;
    const bool expanded = Expand(doc, text, first);
    Check(Expand(doc, text, second) == expanded);
    if (expanded) {
        Check(first == second);
        if (!text.contains(QLatin1String("[#")))
            Check(first == text);
    }
    return 0;
}
