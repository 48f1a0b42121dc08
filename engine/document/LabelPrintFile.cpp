// The label file (".qzd"): XML with the root "LablePrint" and the sections "Global", the five
// settings records, "Paras", "SNs", "Items" and "Table1".
//
// Loading is all or nothing: the file is read into a document of its own, with the sizes the
// program derives from it, and judged there (the XML, the packed record table, the current
// record number, every value against the ranges a label file may hold); only then does it
// replace what this document holds, so a damaged file never leaves half a document behind.
// Texts are expanded once, after everything is read: a text naming a record field the table
// lacks keeps the file loadable, so the user can open it to mend it.
#include "engine/document/LabelPrint.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

#include "engine/binding/SqlSource.h"
#include "engine/document/PageValues.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Utils.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/table/PackedTable.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/RegularFile.h"

namespace {

const QString kRoot = QStringLiteral("LablePrint");

QString LengthText(TFixed value)
{
    return FixedToStr(value);
}

// The day number of the import file's time, with sixteen decimals and the locale's separator.
QString DayNumberText(double value)
{
    QString text = QString::asprintf("%.16f", value);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

double ReadDayNumber(const QString &text)
{
    QString normalised = text.trimmed();
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok ? value : 0.0;
}

// One value of the "Global" section: its element, the document member it lives in, the text
// a missing element reads as and, for a whole number, what a text that is none gives.
struct TGlobalField {
    const char *Name;
    std::variant<int TLabelPrint::*, bool TLabelPrint::*, TFixed TLabelPrint::*, QString TLabelPrint::*,
                 double TLabelPrint::*>
        Member;
    const char *Missing;
    int Bad = 0;
};

// Saving and loading both walk this one table, in the order the elements are written.
// clang-format off
const TGlobalField kGlobalFields[] = {
    {"PaperIndex",          &TLabelPrint::FPaperIndex,           "0",   0},
    {"PaperWidth",          &TLabelPrint::FPaperWidth,           "50"},
    {"PaperHeight",         &TLabelPrint::FPaperHeight,          "24"},
    {"DPI",                 &TLabelPrint::FDPI,                  "300", 300},
    {"Width",               &TLabelPrint::FWidth,                "50"},
    {"Height",              &TLabelPrint::FHeight,               "24"},
    {"AutoWidth",           &TLabelPrint::FAutoWidth,            "0"},
    {"AutoHeight",          &TLabelPrint::FAutoHeight,           "0"},
    {"RowCount",            &TLabelPrint::FRowCount,             "1",   0},
    {"ColumnCount",         &TLabelPrint::FColumnCount,          "1",   0},
    {"Left",                &TLabelPrint::FLeft,                 "4"},
    {"Top",                 &TLabelPrint::FTop,                  "2"},
    {"ColumnMargin",        &TLabelPrint::FColumnMargin,         "2"},
    {"RowMargin",           &TLabelPrint::FRowMargin,            "2"},
    {"RotateAngle",         &TLabelPrint::FRotateAngle,          "0",   0},
    {"IsDefPrinter",        &TLabelPrint::FIsDefPrinter,         "1"},
    {"PrinterName",         &TLabelPrint::FPrinterName,          ""},
    {"IsLock",              &TLabelPrint::FIsLock,               "0"},
    {"IsLockRepeatCnt",     &TLabelPrint::FIsLockRepeatCnt,      "0"},
    {"IsPrintRect",         &TLabelPrint::FIsPrintRect,          "0"},
    {"dataPrintPos1",       &TLabelPrint::FDataPrintPos1,        "0",   0},
    {"dataMoveStep1",       &TLabelPrint::FDataMoveStep1,        "1",   1},
    {"dataPrintOnce1",      &TLabelPrint::FDataPrintOnce1,       "0",   0},
    {"dataAutoImport1",     &TLabelPrint::FdataAutoImport1,      "0"},
    {"dataImportFile1",     &TLabelPrint::FdataImportFile1,      ""},
    {"dataIgnoreFirsLine1", &TLabelPrint::FdataIgnoreFirsLine1,  "0"},
    {"dataLastModiDate1",   &TLabelPrint::FdataLastModiDate1,    "0"},
    {"zoomRate",            &TLabelPrint::FzoomRate,             "0",   0},
};
// clang-format on

template <class... F> struct TOverload : F... {
    using F::operator()...;
};
template <class... F> TOverload(F...) -> TOverload<F...>;

// Whether the value belongs to the saved form (UndoStates.h), which undo gives back: the zoom
// is a view, and the time of the record file last imported follows that file on disk.
bool IsPageValue(const TGlobalField &field)
{
    static const char *const kNotPage[] = {"dataLastModiDate1", "zoomRate"};
    return std::none_of(std::begin(kNotPage), std::end(kNotPage),
                        [&field](const char *name) { return qstrcmp(field.Name, name) == 0; });
}

bool AnyField(const TGlobalField &)
{
    return true;
}

void SaveGlobal(TXmlNode node, const TLabelPrint &doc, bool (*included)(const TGlobalField &) = AnyField)
{
    for (const TGlobalField &field : kGlobalFields) {
        if (!included(field))
            continue;
        const QString text = std::visit(TOverload{
                                            [&](int TLabelPrint::*m) { return QString::number(doc.*m); },
                                            [&](bool TLabelPrint::*m) { return BoolToStr01(doc.*m); },
                                            [&](TFixed TLabelPrint::*m) { return LengthText(doc.*m); },
                                            [&](QString TLabelPrint::*m) { return doc.*m; },
                                            [&](double TLabelPrint::*m) { return DayNumberText(doc.*m); },
                                        },
                                        field.Member);
        node.vecSetSonValue(QLatin1String(field.Name), text);
    }
}

// Reading a value as its member's type: one rule per type, for loading and for the checks
// made before the document changes.
void ReadValue(const QString &text, const TGlobalField &field, int &value)
{
    value = StrToIntDef(text, field.Bad);
}
void ReadValue(const QString &text, const TGlobalField &, bool &value)
{
    value = StrToBool01(text);
}
void ReadValue(const QString &text, const TGlobalField &, TFixed &value)
{
    value = StrToFixed(text);
}
void ReadValue(const QString &text, const TGlobalField &, QString &value)
{
    value = text;
}
void ReadValue(const QString &text, const TGlobalField &, double &value)
{
    value = ReadDayNumber(text);
}

QString GlobalText(const TXmlNode &node, const TGlobalField &field)
{
    return node.vecGetSonValue(QLatin1String(field.Name), QLatin1String(field.Missing));
}

void LoadGlobal(const TXmlNode &node, TLabelPrint &doc)
{
    for (const TGlobalField &field : kGlobalFields)
        std::visit([&](auto TLabelPrint::*m) { ReadValue(GlobalText(node, field), field, doc.*m); }, field.Member);
}

// What a load takes from the file where the file has it and keeps from the document where
// the file lacks it: the "Global" values and the five settings records.
void CopyFileSettings(const TLabelPrint &from, TLabelPrint &to)
{
    for (const TGlobalField &field : kGlobalFields)
        std::visit([&](auto TLabelPrint::*m) { to.*m = from.*m; }, field.Member);
    to.FLabelScanSet = from.FLabelScanSet;
    to.FLabelSearchSet = from.FLabelSearchSet;
    to.FLabelSql = from.FLabelSql;
    to.FLabelTxtData = from.FLabelTxtData;
    to.FLabelBatchGenNoRepeat = from.FLabelBatchGenNoRepeat;
}

// The record numbered `recNo` in the file (from 1) becomes current; the first when there is
// no such record.
void MoveToFileRecord(TRecordTable &table, int recNo)
{
    if (recNo >= 1 && recNo <= table.RecordCount())
        table.MoveTo(recNo - 1);
    else
        table.First();
}

// The lines of the text-file source, read before the document changes; none when the file
// is not there or cannot be read, and the source then keeps the lines it held.
std::optional<QStringList> ReadTextSourceLines(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return std::nullopt;
    try {
        // The reader every print run uses, so the surface shows the lines a run prints.
        return ReadTextLines(fileName);
    } catch (const EAppError &) {
        return std::nullopt;
    }
}

} // namespace

void TLabelPrint::SaveToXml(TXmlDocument &xml)
{
    TXmlNode root = xml.Root();
    SaveGlobal(root.AppendChild(QStringLiteral("Global")), *this);

    FLabelScanSet.Save2Node(root.AppendChild(QStringLiteral("LabelScanSet")));
    FLabelSearchSet.Save2Node(root.AppendChild(QStringLiteral("LabelSearchSet")));
    FLabelSql.Save2Node(root.AppendChild(QStringLiteral("LabelSql")));
    FLabelTxtData.Save2Node(root.AppendChild(QStringLiteral("LabelTxtData")));
    FLabelBatchGenNoRepeat.Save2Node(root.AppendChild(QStringLiteral("LabelBatchGenNoRepeat")));

    TXmlNode paras = root.AppendChild(QStringLiteral("Paras"));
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
    // No rows, no data: a file without records carries no stream of ours.
    table.vecSetSonValue(QStringLiteral("Data"), Table().RecordCount() == 0 ? QString() : SaveTableToText(Table()));
    FSettingChanged = false;
}

QString TLabelPrint::SaveToString()
{
    TXmlDocument xml(kRoot);
    SaveToXml(xml);
    return QString::fromUtf8(xml.SaveToBytes());
}

void TLabelPrint::SaveToFile(const QString &_sFIleName)
{
    // Held to the ranges the loader judges a file by, whoever saves: a file this program
    // refuses to open again would lock its user out of the label.
    CheckDocumentValues(*this);
    TXmlDocument xml(kRoot);
    SaveToXml(xml);
    xml.SaveToFile(_sFIleName);
    IsModified = false;
}

bool TLabelPrint::LoadFromFile(const QString &_sFIleName)
{
    return LoadFromBytes(ReadRegularFileOrRaise(_sFIleName));
}

bool TLabelPrint::LoadFromString(const QString &sContent)
{
    return LoadFromBytes(sContent.toUtf8());
}

bool TLabelPrint::LoadFromBytes(const QByteArray &bytes)
{
    TXmlDocument xml;
    QString error;
    if (!xml.LoadFromBytes(bytes, &error))
        throw EAppError(error);
    const TXmlNode root = xml.Root();
    if (!root || root.Name() != kRoot)
        return false;

    const TXmlNode tableNode = root.FindDescendant(QStringLiteral("Table1"));
    const QString recNoText = tableNode.vecGetSonValue(QStringLiteral("RecNo"), QStringLiteral("0"));
    int recNo = 0;
    if (!TryStrToInt(recNoText, &recNo))
        throw EAppError(TEngineTexts::Current().sMsgNotInteger.arg(recNoText));
    TRecordTable rows;
    rows.CopyLayout(Table());
    rows.Open();
    LoadTableFromText(rows, tableNode.vecGetSonValue(QStringLiteral("Data"), QString()));
    MoveToFileRecord(rows, recNo);
    TLabelTxtData textSource = FLabelTxtData;
    if (const TXmlNode node = root.FindDescendant(QStringLiteral("LabelTxtData")))
        textSource.Load4Node(node);
    std::optional<QStringList> textLines = ReadTextSourceLines(textSource.FileName);

    // The file becomes a document of its own first, made as this program holds it: every
    // size the program derives is taken (a grid's extent from its rows and columns, an
    // auto-sized text or label fitted to what it shows). It is judged by the ranges every
    // edit is judged by, and only a document that passes replaces what this one holds. So a
    // refused file changes nothing, and no file opens that this program would save in a
    // form it refuses.
    TLabelPrint loaded;
    loaded.FTable = &rows;
    CopyFileSettings(*this, loaded);
    loaded.FLabelGuid = FLabelGuid;
    loaded.gDataCnt = gDataCnt;
    loaded.gDataIdx = gDataIdx;
    loaded.gRepeatCnt = gRepeatCnt;
    loaded.gRepeatIdx = gRepeatIdx;
    loaded.gPageCnt = gPageCnt;
    loaded.gPageIdx = gPageIdx;
    {
        const QScopedValueRollback<bool> reading(loaded.FReadingFile, true);
        loaded.LoadFromXml(root);
    }
    // As read, before anything computes with the values: a serial number's length pads every
    // text that shows it, and the fit works in the label's pixels.
    CheckDocumentValues(loaded);
    loaded.listTxtData = textLines ? std::move(*textLines) : listTxtData;
    for (const auto &item : loaded.FItems) {
        if (item->Name().isEmpty())
            loaded.GenItemName(item.get());
    }
    loaded.ReOrder();
    loaded.LoadTextError = loaded.RefreshTextValues();
    // The texts show SQL values as empty when the source failed; say why, once, here.
    if (loaded.LoadTextError.isEmpty() && loaded.FSql && loaded.FSql->HasFailed())
        loaded.LoadTextError =
            CurrentLang().Msg(&TGLang::sMsgConnectToSqlError) + QLatin1Char('\n') + loaded.FSql->LastErrorDetail();
    loaded.FitToContent();
    CheckDocumentValues(loaded);

    // Nothing below can fail.
    TRecordTable &table = Table();
    table.SwapRows(rows);
    MoveToFileRecord(table, recNo);
    CopyFileSettings(loaded, *this);
    FParas = std::move(loaded.FParas);
    FSNs = std::move(loaded.FSNs);
    CurPrintItem = nullptr;
    ItemsRemoved.clear();
    FItems = std::move(loaded.FItems);
    for (const auto &item : FItems)
        item->SetOwner(this);
    CurPrintItem = std::exchange(loaded.CurPrintItem, nullptr);
    listTxtData = std::move(loaded.listTxtData);
    LoadTextError = loaded.LoadTextError;
    FLabelGuid = loaded.FLabelGuid;
    if (loaded.FSql)
        FSql = std::move(loaded.FSql);
    StartHistory();
    return true;
}

void TLabelPrint::SaveGlobalValues(TXmlNode node) const
{
    SaveGlobal(node, *this);
}

void TLabelPrint::SavePageValues(TXmlNode node) const
{
    SaveGlobal(node, *this, IsPageValue);
}

void TLabelPrint::LoadPageValues(const TXmlNode &node)
{
    for (const TGlobalField &field : kGlobalFields) {
        if (IsPageValue(field))
            std::visit([&](auto TLabelPrint::*m) { ReadValue(GlobalText(node, field), field, this->*m); },
                       field.Member);
    }
}

void TLabelPrint::CheckPageValues() const
{
    ::CheckPageValues(PageValuesOf(*this));
}

void TLabelPrint::LoadFromXml(const TXmlNode &root)
{
    if (const TXmlNode global = root.FindDescendant(QStringLiteral("Global")))
        LoadGlobal(global, *this);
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

    FParas.clear();
    if (const TXmlNode paras = root.FindDescendant(QStringLiteral("Paras"))) {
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

    CurPrintItem = nullptr;
    ItemsRemoved.clear();
    FItems.clear();
    if (const TXmlNode items = root.FindDescendant(QStringLiteral("Items"))) {
        for (TXmlNode node = items.FirstElement(); node; node = node.NextElement()) {
            std::unique_ptr<TLabelItem> item = CreateLabelItem(node.Name(), this);
            if (!item)
                continue; // an element named after no item class
            item->Load4Node(node);
            FItems.push_back(std::move(item));
        }
    }
    Sort();
    for (const auto &item : FItems) {
        if (item->Selected()) {
            CurPrintItem = item.get();
            break;
        }
    }
}
