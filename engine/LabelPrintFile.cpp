// The label file (".qzd"): XML with the root "LablePrint" and the sections "Global", the five
// settings records, "Paras", "SNs", "Items" and "Table1".
//
// Loading is all or nothing: everything that can fail (the XML, the packed record table, the
// current record number) is read and checked before the first field of the document changes,
// so a damaged file never leaves half a document behind.
#include "engine/LabelPrint.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "engine/EngineTexts.h"
#include "engine/LabelItemFactory.h"
#include "engine/PackedTable.h"
#include "engine/RecordTable.h"
#include "engine/Utils.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/CodePage.h"

namespace {

// The root element's name; LoadFromBytes rejects a document whose root has any other name.
const QString kRoot = QStringLiteral("LablePrint");

QString LengthText(TFixed value)
{
    return FixedToStr(value);
}

// A length child: `missing` when there is no such element, 0 when its text does not read.
TFixed ReadLength(const TXmlNode &node, const char *name, const char *missing)
{
    // The missing text goes through the same parsing as a present one, e.g. "50" gives a length of
    // 50.
    return StrToFixed(node.vecGetSonValue(QLatin1String(name), QLatin1String(missing)));
}

int ReadInt(const TXmlNode &node, const char *name, const char *missing, int unreadable)
{
    // E.g. DPI: absent parses "300" to 300, and text such as "abc" also gives 300.
    return StrToIntDef(node.vecGetSonValue(QLatin1String(name), QLatin1String(missing)), unreadable);
}

bool ReadFlag(const TXmlNode &node, const char *name, const char *missing)
{
    // Flags are written as 0/1 text by BoolToStr01; the missing text is read through the same
    // StrToBool01.
    return StrToBool01(node.vecGetSonValue(QLatin1String(name), QLatin1String(missing)));
}

// The day number of the import file's time, with sixteen decimals and the locale's separator.
QString DayNumberText(double value)
{
    // Sixteen decimals keep the fraction of the day, e.g. 45000.5 gives "45000.5000000000000000",
    // with a comma in place of the point under a comma locale.
    QString text = QString::asprintf("%.16f", value);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

double ReadDayNumber(const QString &text)
{
    QString normalised = text.trimmed();
    // Either separator reads, so a file written under a comma locale loads under any locale.
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    // Unreadable text gives day number 0.
    return ok ? value : 0.0;
}

} // namespace

// Writes every section in a fixed order, the Global values as text, and clears FSettingChanged;
// IsModified is left to the caller.
void TLabelPrint::SaveToXml(TXmlDocument &xml)
{
    TXmlNode root = xml.Root();
    TXmlNode global = root.AppendChild(QStringLiteral("Global"));
    // Each call appends one child of Global with the value as its text.
    auto set = [&global](const char *name, const QString &value) { global.vecSetSonValue(QLatin1String(name), value); };
    set("PaperIndex", QString::number(FPaperIndex));
    set("PaperWidth", LengthText(FPaperWidth));
    set("PaperHeight", LengthText(FPaperHeight));
    set("DPI", QString::number(FDPI));
    set("Width", LengthText(FWidth));
    set("Height", LengthText(FHeight));
    set("AutoWidth", BoolToStr01(FAutoWidth));
    set("AutoHeight", BoolToStr01(FAutoHeight));
    set("RowCount", QString::number(FRowCount));
    set("ColumnCount", QString::number(FColumnCount));
    set("Left", LengthText(FLeft));
    set("Top", LengthText(FTop));
    set("ColumnMargin", LengthText(FColumnMargin));
    set("RowMargin", LengthText(FRowMargin));
    set("RotateAngle", QString::number(FRotateAngle));
    set("IsDefPrinter", BoolToStr01(FIsDefPrinter));
    set("PrinterName", FPrinterName);
    set("IsLock", BoolToStr01(FIsLock));
    set("IsLockRepeatCnt", BoolToStr01(FIsLockRepeatCnt));
    set("IsPrintRect", BoolToStr01(FIsPrintRect));
    set("dataPrintPos1", QString::number(FDataPrintPos1));
    set("dataMoveStep1", QString::number(FDataMoveStep1));
    set("dataPrintOnce1", QString::number(FDataPrintOnce1));
    set("dataAutoImport1", BoolToStr01(FdataAutoImport1));
    set("dataImportFile1", FdataImportFile1);
    set("dataIgnoreFirsLine1", BoolToStr01(FdataIgnoreFirsLine1));
    set("dataLastModiDate1", DayNumberText(FdataLastModiDate1));
    set("zoomRate", QString::number(FzoomRate));

    FLabelScanSet.Save2Node(root.AppendChild(QStringLiteral("LabelScanSet")));
    FLabelSearchSet.Save2Node(root.AppendChild(QStringLiteral("LabelSearchSet")));
    FLabelSql.Save2Node(root.AppendChild(QStringLiteral("LabelSql")));
    FLabelTxtData.Save2Node(root.AppendChild(QStringLiteral("LabelTxtData")));
    FLabelBatchGenNoRepeat.Save2Node(root.AppendChild(QStringLiteral("LabelBatchGenNoRepeat")));

    TXmlNode paras = root.AppendChild(QStringLiteral("Paras"));
    // Each list element is named after its type; items are named after ClassName so
    // CreateLabelItem can rebuild them on load.
    for (const auto &para : FParas)
        para->Save2Node(paras.AppendChild(QStringLiteral("TLabelPara")));
    TXmlNode sns = root.AppendChild(QStringLiteral("SNs"));
    for (const auto &sn : FSNs)
        sn->Save2Node(sns.AppendChild(QStringLiteral("TLabelSN")));
    TXmlNode items = root.AppendChild(QStringLiteral("Items"));
    for (const auto &item : FItems)
        item->Save2Node(items.AppendChild(item->ClassName()));

    TXmlNode table = root.AppendChild(QStringLiteral("Table1"));
    // The file counts records from 1, as the record table of the first version did.
    table.vecSetSonValue(QStringLiteral("RecNo"), QString::number(Table().RecNo() + 1));
    // The rows are packed as text by SaveTableToText and read back by LoadTableFromText.
    table.vecSetSonValue(QStringLiteral("Data"), SaveTableToText(Table()));
    FSettingChanged = false;
}

QString TLabelPrint::SaveToString()
{
    TXmlDocument xml(kRoot);
    SaveToXml(xml);
    // A snapshot in memory: unlike SaveToFile, IsModified is left as it was.
    return QString::fromUtf8(xml.SaveToBytes());
}

void TLabelPrint::SaveToFile(const QString &_sFIleName)
{
    TXmlDocument xml(kRoot);
    SaveToXml(xml);
    xml.SaveToFile(_sFIleName);
    // Only writing a file marks the document unmodified.
    IsModified = false;
}

bool TLabelPrint::LoadFromFile(const QString &_sFIleName)
{
    QFile file(_sFIleName);
    // A file that cannot be opened is reported through RaiseFileError with its name and the
    // reason.
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(&TAppTexts::sMsgCannotOpen, _sFIleName, file.errorString());
    return LoadFromBytes(file.readAll());
}

bool TLabelPrint::LoadFromString(const QString &sContent)
{
    // Encoded as UTF-8, the encoding SaveToString decodes with.
    return LoadFromBytes(sContent.toUtf8());
}

bool TLabelPrint::LoadFromBytes(const QByteArray &bytes)
{
    TXmlDocument xml;
    QString error;
    // Unreadable XML throws with the parser's message; a wrong root returns false; either way the
    // document is unchanged.
    if (!xml.LoadFromBytes(bytes, &error))
        throw EAppError(error);
    const TXmlNode root = xml.Root();
    if (!root || root.Name() != kRoot)
        return false;

    // Everything that can fail, first.
    const TXmlNode tableNode = root.FindDescendant(QStringLiteral("Table1"));
    // A missing RecNo reads as "0", which passes the integer check and later falls through to the
    // first record.
    const QString recNoText = tableNode.vecGetSonValue(QStringLiteral("RecNo"), QStringLiteral("0"));
    int recNo = 0;
    // A record number that is no integer throws before any field changes.
    if (!TryStrToInt(recNoText, &recNo))
        throw EAppError(TEngineTexts::Current().sMsgNotInteger.arg(recNoText));
    // The rows go into a private table with the document table's layout, so the document's table
    // is untouched until the swap.
    TRecordTable rows;
    rows.CopyLayout(Table());
    rows.Open();
    LoadTableFromText(rows, tableNode.vecGetSonValue(QStringLiteral("Data"), QString()));

    // From here on the document changes: fields, records and items.
    LoadFromXml(root);
    TRecordTable &table = Table();
    // The loaded rows are exchanged into the document's table in one step.
    table.SwapRows(rows);
    // The file counts from 1: "3" with 5 records moves to index 2; "0", or 9 with 5 records, goes
    // to the first record.
    if (recNo >= 1 && recNo <= table.RecordCount())
        table.MoveTo(recNo - 1);
    else
        table.First();

    // The text data source's lines are reloaded in its detected encoding; a file that does not
    // open leaves listTxtData as it was.
    if (!FLabelTxtData.FileName.isEmpty() && QFileInfo::exists(FLabelTxtData.FileName)) {
        QFile text(FLabelTxtData.FileName);
        if (text.open(QIODevice::ReadOnly)) {
            const QString content = CodePageDecode(DetectFileEncoding(FLabelTxtData.FileName), text.readAll());
            // Any line ending splits, so CRLF, CR and LF files give one entry per line; a trailing
            // line end gives a last empty entry.
            listTxtData = content.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        }
    }
    for (const auto &item : FItems) {
        // An item saved without a name gets one generated.
        if (item->Name().isEmpty())
            GenItemName(item.get());
    }
    ReOrder();
    UpdateTextValue();
    // The list is emptied and listPos set to -1 before SaveCurState, so SaveCurState starts from
    // the document just loaded.
    listContent.clear();
    listPos = -1;
    SaveCurState();
    // A freshly loaded document counts as unmodified.
    IsModified = false;
    return true;
}

void TLabelPrint::LoadFromXml(const TXmlNode &root)
{
    // Without a Global element every field below keeps its current value rather than a default.
    if (const TXmlNode global = root.FindDescendant(QStringLiteral("Global"))) {
        FPaperIndex = ReadInt(global, "PaperIndex", "0", 0);
        FPaperWidth = ReadLength(global, "PaperWidth", "50");
        FPaperHeight = ReadLength(global, "PaperHeight", "24");
        FDPI = ReadInt(global, "DPI", "300", 300);
        FWidth = ReadLength(global, "Width", "50");
        FHeight = ReadLength(global, "Height", "24");
        FAutoWidth = ReadFlag(global, "AutoWidth", "0");
        FAutoHeight = ReadFlag(global, "AutoHeight", "0");
        // A missing count reads as 1, an unreadable one as 0.
        FRowCount = ReadInt(global, "RowCount", "1", 0);
        FColumnCount = ReadInt(global, "ColumnCount", "1", 0);
        FLeft = ReadLength(global, "Left", "4");
        FTop = ReadLength(global, "Top", "2");
        FColumnMargin = ReadLength(global, "ColumnMargin", "2");
        FRowMargin = ReadLength(global, "RowMargin", "2");
        FRotateAngle = ReadInt(global, "RotateAngle", "0", 0);
        // The default printer is used unless the file says otherwise.
        FIsDefPrinter = ReadFlag(global, "IsDefPrinter", "1");
        FPrinterName = global.vecGetSonValue(QStringLiteral("PrinterName"), QString());
        FIsLock = ReadFlag(global, "IsLock", "0");
        FIsLockRepeatCnt = ReadFlag(global, "IsLockRepeatCnt", "0");
        FIsPrintRect = ReadFlag(global, "IsPrintRect", "0");
        FDataPrintPos1 = ReadInt(global, "dataPrintPos1", "0", 0);
        // The move step gives 1 both when missing and when unreadable.
        FDataMoveStep1 = ReadInt(global, "dataMoveStep1", "1", 1);
        FDataPrintOnce1 = ReadInt(global, "dataPrintOnce1", "0", 0);
        FdataAutoImport1 = ReadFlag(global, "dataAutoImport1", "0");
        FdataImportFile1 = global.vecGetSonValue(QStringLiteral("dataImportFile1"), QString());
        FdataIgnoreFirsLine1 = ReadFlag(global, "dataIgnoreFirsLine1", "0");
        // The day number is read with either decimal separator; unreadable text gives 0.
        FdataLastModiDate1 = ReadDayNumber(global.vecGetSonValue(QStringLiteral("dataLastModiDate1"), QStringLiteral("0")));
        FzoomRate = ReadInt(global, "zoomRate", "0", 0);
    }
    // A missing record element leaves that record as it was.
    if (const TXmlNode node = root.FindDescendant(QStringLiteral("LabelScanSet")))
        FLabelScanSet.Load4Node(node);
    if (const TXmlNode node = root.FindDescendant(QStringLiteral("LabelSearchSet")))
        FLabelSearchSet.Load4Node(node);
    if (const TXmlNode node = root.FindDescendant(QStringLiteral("LabelSql")))
        FLabelSql.Load4Node(node);
    if (const TXmlNode node = root.FindDescendant(QStringLiteral("LabelTxtData")))
        FLabelTxtData.Load4Node(node);
    if (const TXmlNode node = root.FindDescendant(QStringLiteral("LabelBatchGenNoRepeat")))
        FLabelBatchGenNoRepeat.Load4Node(node);

    // The lists are cleared even when their element is missing, unlike the records above.
    FParas.clear();
    if (const TXmlNode paras = root.FindDescendant(QStringLiteral("Paras"))) {
        // Every child element is read, whatever its name.
        for (TXmlNode node = paras.FirstElement(); node; node = node.NextElement()) {
            auto para = std::make_unique<TLabelPara>();
            para->Load4Node(node);
            FParas.push_back(std::move(para));
        }
    }
    FSNs.clear();
    if (const TXmlNode sns = root.FindDescendant(QStringLiteral("SNs"))) {
        for (TXmlNode node = sns.FirstElement(); node; node = node.NextElement()) {
            auto sn = std::make_unique<TLabelSN>();
            sn->Load4Node(node);
            FSNs.push_back(std::move(sn));
        }
    }

    // Cleared before the items are destroyed, so it never points at a freed item.
    CurPrintItem = nullptr;
    ItemsRemoved.clear();
    FItems.clear();
    if (const TXmlNode items = root.FindDescendant(QStringLiteral("Items"))) {
        for (TXmlNode node = items.FirstElement(); node; node = node.NextElement()) {
            // The element's name chooses the item class; the document owns the new item.
            std::unique_ptr<TLabelItem> item = CreateLabelItem(node.Name(), this);
            if (!item)
                continue; // an element named after no item class
            item->Load4Node(node);
            FItems.push_back(std::move(item));
        }
    }
    // Sorted first, so the current item is the first selected one in sorted order.
    Sort();
    for (const auto &item : FItems) {
        // With no selected item CurPrintItem stays null.
        if (item->Selected()) {
            CurPrintItem = item.get();
            break;
        }
    }
}
