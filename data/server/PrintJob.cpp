#include "data/server/PrintJob.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "data/server/PrintRequest.h"
#include "engine/binding/LabelSN.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Utils.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "platform/print/PrintDevice.h"

namespace {

const QString kFileName = QStringLiteral("FILE_NAME");
const QString kParaPrefix = QStringLiteral("P_");
const QString kSNGet = QStringLiteral("SN_GET_");
const QString kSNSet = QStringLiteral("SN_SET_");

// The print lock for one entry: held from before the load to after the save, and given
// back however the entry ends.
class TPrintLockHold {
public:
    TPrintLockHold() { AcquirePrintLock(); }
    ~TPrintLockHold() { ReleasePrintLock(); }
    TPrintLockHold(const TPrintLockHold &) = delete;
    TPrintLockHold &operator=(const TPrintLockHold &) = delete;
};

// A document with a record table of its own; the table outlives the document that points
// at it.
struct TEntryDocument {
    TEntryDocument()
    {
        DefineRecordFields(Table);
        Table.Open();
        Doc.SetTable(&Table);
    }
    TRecordTable Table;
    TLabelPrint Doc;
};

// The sizes a request may override, each applied only above 2 mm.
struct TSizeMember {
    const char *Name;
    TFixed TLabelPrint::*Field;
};
const TSizeMember kSizeMembers[] = {
    {"PAPER_WIDTH", &TLabelPrint::FPaperWidth},
    {"PAPER_HEIGHT", &TLabelPrint::FPaperHeight},
    {"LABEL_WIDTH", &TLabelPrint::FWidth},
    {"LABEL_HEIGHT", &TLabelPrint::FHeight},
};
constexpr TFixed kMinSize = TFixed::FromInt(2);

TPrintReply Reply(const QString &text, bool close)
{
    return TPrintReply{text.toUtf8(), close};
}

// One request with FILE_NAME, entry by entry.
class TRequestRun {
public:
    TRequestRun(const TPrintJobContext &context, const TPrintRequest &request)
        : FContext(context), FTexts(context.Texts), FRequest(request)
    {
    }

    TPrintReply Execute(const TRequestMember &fileName)
    {
        // Short names and every other setting as the file holds them now.
        const std::shared_ptr<const TSettingValues> settings =
            FContext.ReadSettings ? FContext.ReadSettings() : nullptr;
        RefuseNull(fileName);
        for (const QString &entry : SplitFileNames(fileName.Text)) {
            const QString path = Resolve(entry, settings.get());
            if (!QFileInfo::exists(path))
                throw EAppError(FTexts.sMsgFile + QLatin1Char(' ') + fileName.Text + QLatin1Char(' ') +
                                FTexts.sMsgNotExist);
            if (std::optional<TPrintReply> reply = PrintEntry(path))
                return *reply;
        }
        const QString done = QStringLiteral("OK,") + FTexts.sMsgPrintCompleted;
        Log(done);
        return Reply(done, true);
    }

private:
    void Log(const QString &text) const
    {
        if (FContext.Log)
            FContext.Log(text);
    }

    void RefuseNull(const TRequestMember &member) const
    {
        if (member.IsNull)
            throw EAppError(member.Name + QLatin1Char(' ') + FTexts.sMsgNoValue);
    }

    // The first short name that is exactly the entry gives the file; else the entry is one.
    static QString Resolve(const QString &entry, const TSettingValues *settings)
    {
        if (settings) {
            for (const TPathItem &item : settings->PathItems) {
                if (item.Name == entry)
                    return item.Path;
            }
        }
        return entry;
    }

    // Loads, applies the members, prints and saves one file. A query member answers
    // instead of printing; its reply ends the whole request.
    std::optional<TPrintReply> PrintEntry(const QString &path)
    {
        TPrintLockHold lock;
        TEntryDocument entry;
        TLabelPrint &doc = entry.Doc;
        // Anything that is not a label file is refused and never written over.
        if (!doc.LoadFromFile(path))
            throw EAppError(FTexts.sMsgFile + QLatin1Char(' ') + path + QLatin1Char(' ') + FTexts.sMsgNotLabelFile);
        FCopies = 1;
        FRecords = 1;
        for (const TRequestMember &member : FRequest.Members) {
            Log(member.Name + QLatin1Char(':') + member.Text);
            RefuseNull(member);
            if (std::optional<TPrintReply> reply = Apply(doc, member, path))
                return reply;
        }
        Log(FTexts.sMsgStartPrint);
        Print(doc, path);
        doc.SaveToFile(path);
        return std::nullopt;
    }

    std::optional<TPrintReply> Apply(TLabelPrint &doc, const TRequestMember &member, const QString &path)
    {
        const QString &name = member.Name;
        const QString &value = member.Text;
        if (name.startsWith(kParaPrefix)) {
            doc.SetParaValue(name.mid(kParaPrefix.size()), value);
        } else if (name == QLatin1String("PRINTER_NAME")) {
            doc.FIsDefPrinter = false;
            doc.FPrinterName = value;
        } else if (name == QLatin1String("PRINT_REPEAT")) {
            FCopies = StrToIntDef(value, 1);
        } else if (name == QLatin1String("PRINT_COUNT")) {
            FRecords = StrToIntDef(value, 1);
        } else if (name == QLatin1String("PARA_GET")) {
            return TPrintReply{QByteArray("OK,") + ParaJson(doc), true};
        } else if (name.startsWith(kSNGet) || name.startsWith(kSNSet)) {
            return SerialNumber(doc, name.mid(kSNGet.size()), name.startsWith(kSNSet) ? &value : nullptr, path);
        } else {
            for (const TSizeMember &size : kSizeMembers) {
                if (name == QLatin1String(size.Name)) {
                    // "." always reads, so does the user's own separator; no number is 0.
                    const TFixed length = StrToFixed(value.trimmed());
                    if (length > kMinSize)
                        doc.*size.Field = length;
                }
            }
        }
        return std::nullopt;
    }

    // SN_GET_ and SN_SET_: the value now and its printed form. A new value is checked and
    // saved into the file before the reply says OK, so the reply never promises a value
    // the file does not keep.
    TPrintReply SerialNumber(TLabelPrint &doc, const QString &snName, const QString *newValue, const QString &path)
    {
        TLabelSN *sn = doc.FindSN(snName);
        if (!sn)
            throw EAppError(FTexts.sMsgSN + QStringLiteral(" \"") + snName + QStringLiteral("\" ") +
                            FTexts.sMsgNotExist + QLatin1Char('!'));
        if (newValue) {
            CheckSNValue(*sn, *newValue, FTexts);
            sn->ValueCur = *newValue;
            doc.SaveToFile(path);
        }
        return Reply(QStringLiteral("OK,") + sn->ValueCur + QLatin1Char(',') + doc.GetSNValue(snName), true);
    }

    void Print(TLabelPrint &doc, const QString &path)
    {
        const bool oneLabel = static_cast<qint64>(doc.FColumnCount) * doc.FRowCount == 1;
        const std::shared_ptr<TPrintSystem> printers = FContext.Printers ? FContext.Printers : CurrentPrintSystem();
        try {
            doc.Print(FCopies, FRecords, oneLabel, *printers);
        } catch (...) {
            // Records that did print keep their serial numbers and print counts, or the
            // next request would print the same numbers again. A job that was not printed
            // counted nothing: the file stays as it was.
            if (doc.PrintedLabels > 0) {
                try {
                    doc.SaveToFile(path);
                } catch (...) {
                }
            }
            throw;
        }
    }

    const TPrintJobContext &FContext;
    const TPrintServerTexts &FTexts;
    const TPrintRequest &FRequest;
    int FCopies = 1;
    int FRecords = 1;
};

} // namespace

std::variant<TPrintRequest, TPrintReply> ReadPrintRequest(const QByteArray &bytes, const TPrintServerTexts &texts)
{
    // The bytes as they came: a request that is not UTF-8 is no request.
    std::optional<TPrintRequest> request = ParsePrintRequest(bytes);
    if (!request)
        return Reply(texts.sMsgFormatError, false);
    if (!request->Find(kFileName))
        return Reply(texts.sMsgFileNameEmpty, false);
    return std::move(*request);
}

TPrintReply HandlePrintRequest(const QByteArray &bytes, const QString &peer, const TPrintJobContext &context)
{
    const TPrintServerTexts &t = context.Texts;
    auto log = [&context](const QString &line) {
        if (context.Log)
            context.Log(line);
    };
    log(t.sMsgRecv + peer + QLatin1Char(':') + RequestLogText(bytes));
    std::variant<TPrintRequest, TPrintReply> read = ReadPrintRequest(bytes, t);
    if (TPrintReply *refused = std::get_if<TPrintReply>(&read))
        return std::move(*refused);
    const TPrintRequest &request = std::get<TPrintRequest>(read);

    QString message;
    try {
        if (const TRequestMember *nul = request.MemberHoldingNul())
            throw EAppError(t.sMsgMemberHoldsNul.arg(ShownMemberName(nul->Name)));
        TRequestRun run(context, request);
        return run.Execute(*request.Find(kFileName));
    } catch (const std::exception &e) {
        message = ErrorMessage(e);
    }
    const QString failed = QStringLiteral("NG,") + message;
    log(failed);
    return Reply(failed, true);
}

void CheckSNValue(const TLabelSN &aLabelSN, const QString &ValueCur, const TPrintServerTexts &texts)
{
    QString alphabet;
    if (aLabelSN.Style >= 0 && aLabelSN.Style < static_cast<int>(SNStyleChars.size()))
        alphabet = SNStyleChars[static_cast<std::size_t>(aLabelSN.Style)].toString();
    else if (aLabelSN.Style == 4)
        alphabet = aLabelSN.CharsUsed;

    if (ValueCur.isEmpty())
        throw EAppError(texts.sMsgSNCannotEmpty);
    const QList<uint> alphabetChars = alphabet.toUcs4();
    const QList<uint> valueChars = ValueCur.toUcs4();
    for (const uint c : valueChars) {
        if (!alphabetChars.contains(c))
            throw EAppError(texts.sMsgSNError);
    }
    const char32_t pad = alphabetChars.first();
    const bool over = aLabelSN.ValueStep > 0 ? ComparePadded(ValueCur, aLabelSN.ValueLast, pad) > 0 ||
                                                   ComparePadded(aLabelSN.ValueFirst, ValueCur, pad) > 0
                      : aLabelSN.ValueStep < 0 ? ComparePadded(ValueCur, aLabelSN.ValueLast, pad) < 0 ||
                                                     ComparePadded(aLabelSN.ValueFirst, ValueCur, pad) < 0
                                               : false;
    if (over)
        throw EAppError(texts.sMsgSNOver);
    if (valueChars.size() > aLabelSN.SNLen)
        throw EAppError(texts.sMsgSNTooLong);
}

QByteArray ParaJson(const TLabelPrint &doc)
{
    QJsonArray paras;
    for (const auto &para : doc.FParas)
        paras.append(QJsonObject{{QStringLiteral("name"), para->Name}, {QStringLiteral("value"), para->Value}});
    return QJsonDocument(QJsonObject{{QStringLiteral("paras"), paras}}).toJson(QJsonDocument::Compact);
}
