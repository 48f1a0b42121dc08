// Placeholder expansion of item texts. Each kind has an opening and a closing mark of three
// characters around a content: "[#{" code "}#]", "[#@" date code "@#]", "[#%" parameter
// "%#]", "[#&" serial number "&#]", "[#(" table field ")#]", "[#$" SQL field "$#]", "[#<"
// system variable ">#]", "[#T" text-file column "T#]".
//
// A kind is found with its search pattern (the shortest content up to the first closing mark,
// never across a line), and each placeholder found is then replaced as literal text wherever
// it stands. Contents and values are never read as patterns, so a content or value holding
// "(", "+", "." or "$1" neither raises nor matches anything else.
#include "engine/document/LabelPrint.h"

#include <QRegularExpression>

#include "engine/binding/DateFormat.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/Utils.h"
#include "engine/items/LabelBitmapItem.h"
#include "platform/AppError.h"

namespace {

struct TPlaceholderKind {
    QLatin1String open;
    QLatin1String close;
    QRegularExpression search;
};

TPlaceholderKind MakeKind(const char *open, const char *close)
{
    const QString pattern = QRegularExpression::escape(QLatin1String(open)) + QStringLiteral(".+?") +
                            QRegularExpression::escape(QLatin1String(close));
    // "." must not cross a line; PCRE's default newline is LF, so CR is excluded by hand.
    QString noBreak = pattern;
    noBreak.replace(QStringLiteral(".+?"), QStringLiteral("[^\\r\\n]+?"));
    return TPlaceholderKind{QLatin1String(open), QLatin1String(close), QRegularExpression(noBreak)};
}

const TPlaceholderKind &Kind(int index)
{
    static const TPlaceholderKind kinds[] = {
        MakeKind("[#{", "}#]"), MakeKind("[#@", "@#]"), MakeKind("[#%", "%#]"), MakeKind("[#&", "&#]"),
        MakeKind("[#(", ")#]"), MakeKind("[#$", "$#]"), MakeKind("[#<", ">#]"), MakeKind("[#T", "T#]"),
    };
    return kinds[index];
}

enum TKindIndex { kControl, kDate, kPara, kSN, kTable, kSql, kSysVar, kTxt };

bool Uses(int kind, const QString &text)
{
    return Kind(kind).search.match(text).hasMatch();
}

// An expanded text longer than this is refused: values that hold their own placeholders
// could otherwise grow a text without end.
constexpr qsizetype kMaxExpandedText = 1 << 20;

// Every placeholder of the kind replaced by the value of its content. Each distinct content is
// replaced once, everywhere it stands, in the order of first appearance; a value that brings in
// a placeholder of a content replaced later is expanded too, as the typed text would be.
template <typename ValueOf> QString ReplaceKind(int kind, const QString &text, ValueOf valueOf)
{
    const TPlaceholderKind &k = Kind(kind);
    QStringList contents;
    auto it = k.search.globalMatch(text);
    while (it.hasNext()) {
        const QString match = it.next().captured(0);
        const QString content = match.mid(3, match.size() - 6);
        if (!contents.contains(content))
            contents << content;
    }
    QString result = text;
    for (const QString &content : contents) {
        result.replace(k.open + content + k.close, valueOf(content));
        if (result.size() > kMaxExpandedText)
            throw EAppError(TEngineTexts::Current().sMsgExpandedTooLong.arg(kMaxExpandedText));
    }
    return result;
}

// The common cutting rules of every partial read.
QString Cut(const QString &value, qsizetype start, qsizetype length = -2)
{
    if (start < 0)
        start = 0;
    if (start >= value.size())
        return {};
    if (length == -2)
        return value.mid(start);
    if (length < 0)
        return {};
    return value.mid(start, length);
}

QString AllButLast(const QString &value, qsizetype n)
{
    if (n < 0)
        return value;
    if (n > value.size())
        return {};
    return value.left(value.size() - n);
}

qsizetype Number(const QString &text)
{
    return StrToIntDef(text, 0);
}

// name[,start[,length]]: the part of the value the pieces after the name ask for; any other
// number of pieces reads the whole value.
QString PartialRead(const QString &value, const QStringList &pieces)
{
    switch (pieces.size()) {
    case 2:
        return Cut(value, Number(pieces.at(1)));
    case 3:
        return Cut(value, Number(pieces.at(1)), Number(pieces.at(2)));
    default:
        return value;
    }
}

// Whether the typed text of any text or barcode item passes the test; other kinds never count.
template <typename Test> bool AnyContentText(const TLabelItemList &items, Test test)
{
    return std::any_of(items.begin(), items.end(), [&test](const std::unique_ptr<TLabelItem> &item) {
        const QString name = item->ClassName();
        const bool content = name == QLatin1String("TLabelText") || name == QLatin1String("TLabelBar1D") ||
                             name == QLatin1String("TLabelBar2D");
        return content && test(item->Text());
    });
}

} // namespace

QString TLabelPrint::ExpandPlaceholders(const QString &text) const
{
    // Most texts hold no placeholder at all; they need no pattern search.
    if (!text.contains(QLatin1String("[#")))
        return text;
    // Which kinds the typed text uses is decided before anything is replaced: a kind that only
    // an earlier value brings in stays as it is.
    const bool uses[8] = {IsUseControlChar(text), IsUseDateChar(text),       IsUseParaChar(text),
                          IsUseSNChar(text),      IsUseTableFieldChar(text), IsUseSqlFieldChar(text),
                          IsUseSysVarChar(text),  IsUseTxtFieldChar(text)};
    QString result = text;
    if (uses[kControl])
        result = ReplaceControlChar(result);
    if (uses[kDate])
        result = ReplaceDateChar(result);
    if (uses[kPara])
        result = ReplaceParaChar(result);
    if (uses[kSN])
        result = ReplaceSNChar(result);
    if (uses[kTable])
        result = ReplaceTableFieldChar(result);
    if (uses[kSql])
        result = ReplaceSqlFieldChar(result);
    if (uses[kSysVar])
        result = ReplaceSysVarChar(result);
    if (uses[kTxt])
        result = ReplaceTxtFieldChar(result);
    return result;
}

bool TLabelPrint::IsUseControlChar(const QString &sTxt) const
{
    return Uses(kControl, sTxt);
}
bool TLabelPrint::IsUseDateChar(const QString &sTxt) const
{
    return Uses(kDate, sTxt);
}
bool TLabelPrint::IsUseParaChar(const QString &sTxt) const
{
    return Uses(kPara, sTxt);
}
bool TLabelPrint::IsUseSNChar(const QString &sTxt) const
{
    return Uses(kSN, sTxt);
}
bool TLabelPrint::IsUseTableFieldChar(const QString &sTxt) const
{
    return Uses(kTable, sTxt);
}
bool TLabelPrint::IsUseSqlFieldChar(const QString &sTxt) const
{
    return Uses(kSql, sTxt);
}
bool TLabelPrint::IsUseSysVarChar(const QString &sTxt) const
{
    return Uses(kSysVar, sTxt);
}
bool TLabelPrint::IsUseTxtFieldChar(const QString &sTxt) const
{
    return Uses(kTxt, sTxt);
}

QString TLabelPrint::ReplaceControlChar(const QString &sTxt) const
{
    return ReplaceKind(kControl, sTxt, [](const QString &content) {
        const char32_t code = static_cast<char32_t>(HexOrIntToInt(content));
        return code <= 0x10FFFF ? QString::fromUcs4(&code, 1) : QString(QChar(0));
    });
}

QString TLabelPrint::ReplaceDateChar(const QString &sTxt) const
{
    return ReplaceKind(kDate, sTxt, [](const QString &content) { return DateCodeValue(content, CurrentDateTime()); });
}

QString TLabelPrint::ReplaceParaChar(const QString &sTxt) const
{
    return ReplaceKind(kPara, sTxt, [this](const QString &content) {
        const QStringList pieces = content.split(QLatin1Char(','), Qt::KeepEmptyParts);
        return PartialRead(GetParaValue(pieces.at(0)), pieces);
    });
}

QString TLabelPrint::ReplaceSNChar(const QString &sTxt) const
{
    return ReplaceKind(kSN, sTxt, [this](const QString &content) { return GetSNValue(content); });
}

QString TLabelPrint::ReplaceTableFieldChar(const QString &sTxt) const
{
    return ReplaceKind(kTable, sTxt, [this](const QString &content) {
        const QStringList pieces = content.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (pieces.at(0).isEmpty())
            return QString();
        const TRecordTable &table = Table();
        const int field = table.FieldIndex(pieces.at(0)); // raises for a name the table lacks
        const QString value = table.RecNo() >= 0 ? table.AsString(field) : QString();
        const bool fromEnd = pieces.size() >= 3 && pieces.at(1) == QLatin1String("B");
        if (fromEnd && pieces.size() == 3)
            return AllButLast(value, Number(pieces.at(2)));
        if (fromEnd && pieces.size() == 4) {
            const QString head = AllButLast(value, Number(pieces.at(2)));
            const qsizetype length = Number(pieces.at(3));
            return length < 0 ? QString() : head.right(std::min<qsizetype>(length, head.size()));
        }
        return PartialRead(value, pieces);
    });
}

QString TLabelPrint::ReplaceSqlFieldChar(const QString &sTxt) const
{
    return ReplaceKind(kSql, sTxt, [this](const QString &content) { return GetSqlFieldValue(content); });
}

QString TLabelPrint::ReplaceSysVarChar(const QString &sTxt) const
{
    return ReplaceKind(kSysVar, sTxt, [this](const QString &content) -> QString {
        const struct {
            const char *name;
            qint64 value;
        } counters[] = {{"DataCnt", gDataCnt},     {"DataIdx", gDataIdx}, {"RepeatCnt", gRepeatCnt},
                        {"RepeatIdx", gRepeatIdx}, {"PageCnt", gPageCnt}, {"PageIdx", gPageIdx}};
        for (const auto &counter : counters) {
            if (content == QLatin1String(counter.name))
                return QString::number(counter.value);
        }
        if (content == QLatin1String("GUID")) {
            if (FLabelGuid.isEmpty())
                FLabelGuid = NewGuidText();
            return FLabelGuid;
        }
        return {};
    });
}

QString TLabelPrint::ReplaceTxtFieldChar(const QString &sTxt) const
{
    return ReplaceKind(kTxt, sTxt,
                       [this](const QString &content) { return GetTxtDataFieldValue(StrToIntDef(content, 0)); });
}

bool TLabelPrint::IsUseData() const
{
    return AnyContentText(FItems, [this](const QString &text) { return IsUseTableFieldChar(text); });
}

bool TLabelPrint::IsUseSqlData() const
{
    return AnyContentText(FItems, [this](const QString &text) { return IsUseSqlFieldChar(text); });
}

bool TLabelPrint::IsUseTxtData() const
{
    return AnyContentText(FItems, [this](const QString &text) { return IsUseTxtFieldChar(text); });
}

bool TLabelPrint::IsUsePara(const QString &ParaName) const
{
    const QString placeholder = Kind(kPara).open + ParaName + Kind(kPara).close;
    return AnyContentText(FItems, [&placeholder](const QString &text) { return text.contains(placeholder); });
}

bool TLabelPrint::IsParaReferenced(const QString &ParaName) const
{
    const auto readsPara = [&ParaName](const QString &text) {
        auto it = Kind(kPara).search.globalMatch(text);
        while (it.hasNext()) {
            const QString match = it.next().captured(0);
            const QString content = match.mid(3, match.size() - 6);
            if (content.section(QLatin1Char(','), 0, 0) == ParaName)
                return true;
        }
        return false;
    };
    if (AnyContentText(FItems, readsPara))
        return true;
    return std::any_of(FItems.begin(), FItems.end(), [&ParaName](const std::unique_ptr<TLabelItem> &item) {
        const auto *bitmap = dynamic_cast<const TLabelBitmapItem *>(item.get());
        return bitmap && !bitmap->FPathPara.isEmpty() && bitmap->FPathPara == ParaName;
    });
}

bool TLabelPrint::IsUseSN(const QString &SNName) const
{
    const QString placeholder = Kind(kSN).open + SNName + Kind(kSN).close;
    return AnyContentText(FItems, [&placeholder](const QString &text) { return text.contains(placeholder); });
}

bool TLabelPrint::IsUseSNAny() const
{
    return std::any_of(FSNs.begin(), FSNs.end(),
                       [this](const std::unique_ptr<TLabelSN> &sn) { return IsUseSN(sn->Name); });
}
