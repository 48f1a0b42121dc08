/*
 * Reads and writes the settings records of a label (parameters, scanning, searching, SQL, text
 * data and batch numbering) as child elements of an XML node. Each record is described by a
 * constant table of TField entries; each entry names an element and points at the member that
 * holds its value. SaveFields and LoadFields walk the same table, so elements are written in table
 * order and looked up by the same names. Text entries carry the value used when an element is
 * missing; whole-number entries carry one value for a missing element and one for unparsable text.
 * The SQL record adds its two line lists after its table fields.
 */
#include "engine/binding/LabelBinding.h"

#include <cstddef>

#include "engine/foundation/Utils.h"

namespace {

// Writing and reading one record's child values; the element order is the order of the calls.
class TWriter {
public:
    explicit TWriter(TXmlNode node) : FNode(node) {}
    // Returns itself so that calls can be chained.
    TWriter &Text(const char16_t *name, const QString &value)
    {
        FNode.vecSetSonValue(QString::fromUtf16(name), value);
        return *this;
    }
    TWriter &Int(const char16_t *name, int value) { return Text(name, QString::number(value)); }

private:
    TXmlNode FNode;
};

class TReader {
public:
    explicit TReader(TXmlNode node) : FNode(node) {}
    QString Text(const char16_t *name, const QString &Default = QString()) const
    {
        return FNode.vecGetSonValue(QString::fromUtf16(name), Default);
    }
    // With one default, a missing element and a non-number both give it.
    int Int(const char16_t *name, int Default) const { return IntOr(name, Default, Default); }
    // A missing element gives `missing`, a present one that is no whole number `bad`.
    int IntOr(const char16_t *name, int missing, int bad) const
    {
        // The missing case is passed in as text, so a single parse handles both cases: that text
        // parses back to `missing`, and only present text that is no number yields `bad`.
        return StrToIntDef(Text(name, QString::number(missing)), bad);
    }

private:
    TXmlNode FNode;
};

// A list of lines as "Item" children of a new element of its own.
void SaveLines(TXmlNode node, const char16_t *name, const QStringList &lines)
{
    // The list gets an element of its own, which keeps its Item children apart from the record's
    // single values.
    node.AppendChild(QString::fromUtf16(name)).vecSetSonStrList(QStringLiteral("Item"), &lines);
}

void LoadLines(TXmlNode node, const char16_t *name, QStringList &lines)
{
    // The list is cleared first so that lines from an earlier load do not remain.
    lines.clear();
    node.vecFindNode(QString::fromUtf16(name)).vecGetSonStrList(QStringLiteral("Item"), &lines);
}

// One stored value of a settings record: its element, the member it lives in (a text or a
// whole number) and what reading gives for a missing element or, for a number, a broken one.
template <typename T> struct TField {
    // The helpers below set exactly one of Text and Int, and the save and load loops branch on
    // whether Text is set.
    const char16_t *Name;
    QString T::*Text;
    int T::*Int;
    const char16_t *TextMissing; // null: empty
    int IntMissing;
    int IntBad;
};

// A text entry leaves the number members at zero, since only number entries read them.
template <typename T>
constexpr TField<T> TextField(const char16_t *name, QString T::*member, const char16_t *missing = nullptr)
{
    return {name, member, nullptr, missing, 0, 0};
}

// The same value serves for a missing element and a broken one.
template <typename T> constexpr TField<T> IntField(const char16_t *name, int T::*member, int missing)
{
    return {name, nullptr, member, nullptr, missing, missing};
}

// The two values differ, as in RecStep, where a missing element gives 1 but a broken one gives 0.
template <typename T> constexpr TField<T> IntField(const char16_t *name, int T::*member, int missing, int bad)
{
    return {name, nullptr, member, nullptr, missing, bad};
}

// The record's values as children of the node, in the order of the table.
template <typename T, std::size_t N> void SaveFields(TXmlNode node, const T &record, const TField<T> (&fields)[N])
{
    // N is deduced from the table, so an entry added to a table takes effect in both saving and
    // loading with no other change.
    TWriter w(node);
    for (const TField<T> &f : fields) {
        if (f.Text)
            w.Text(f.Name, record.*f.Text);
        else
            w.Int(f.Name, record.*f.Int);
    }
}

template <typename T, std::size_t N> void LoadFields(TXmlNode node, T &record, const TField<T> (&fields)[N])
{
    const TReader r(node);
    for (const TField<T> &f : fields) {
        if (f.Text)
            record.*f.Text = r.Text(f.Name, f.TextMissing ? QString::fromUtf16(f.TextMissing) : QString());
        else
            record.*f.Int = r.IntOr(f.Name, f.IntMissing, f.IntBad);
    }
}

constexpr TField<TLabelPara> kParaFields[] = {
    TextField(u"Name", &TLabelPara::Name),
    TextField(u"Value", &TLabelPara::Value),
};

// RepeatCnt and BatchCnt start at 1 when absent, and all other numbers here start at 0.
constexpr TField<TLabelScanSet> kScanSetFields[] = {
    TextField(u"ParaName", &TLabelScanSet::ParaName),
    IntField(u"EnableCom", &TLabelScanSet::EnableCom, 0),
    IntField(u"ComPort", &TLabelScanSet::ComPort, 0),
    IntField(u"ComBaud", &TLabelScanSet::ComBaud, 0),
    IntField(u"RepeatCnt", &TLabelScanSet::RepeatCnt, 1),
    TextField(u"Prefix", &TLabelScanSet::Prefix),
    TextField(u"Suffix", &TLabelScanSet::Suffix),
    IntField(u"IsSave", &TLabelScanSet::IsSave, 0),
    TextField(u"FileName", &TLabelScanSet::FileName),
    IntField(u"Len", &TLabelScanSet::Len, 0), // older files without it mean no length check
    IntField(u"BatchCnt", &TLabelScanSet::BatchCnt, 1),
};

// The table order, not the layout of these lines, fixes the element order: TableIndex, FieldName,
// EnableCom, ComPort, ComBaud, RepeatCnt.
constexpr TField<TLabelSearchSet> kSearchSetFields[] = {
    IntField(u"TableIndex", &TLabelSearchSet::TableIndex, 0), TextField(u"FieldName", &TLabelSearchSet::FieldName),
    IntField(u"EnableCom", &TLabelSearchSet::EnableCom, 0),   IntField(u"ComPort", &TLabelSearchSet::ComPort, 0),
    IntField(u"ComBaud", &TLabelSearchSet::ComBaud, 0),       IntField(u"RepeatCnt", &TLabelSearchSet::RepeatCnt, 1),
};

// The query lines follow these as "SqlRead" and "SqlWrite".
constexpr TField<TLabelSql> kSqlFields[] = {
    IntField(u"DriverID", &TLabelSql::DriverID, 0),
    TextField(u"Server", &TLabelSql::Server, u"127.0.0.1"),
    TextField(u"Database", &TLabelSql::Database, u"NorthWind"),
    TextField(u"UserName", &TLabelSql::UserName, u"sa"), // TLabelSql::DefaultLogin()
    TextField(u"Password", &TLabelSql::Password, u"sa"),
    IntField(u"BeginPos", &TLabelSql::BeginPos, 0),
    IntField(u"RecStep", &TLabelSql::RecStep, 1, 0), // files rely on a broken value meaning "stay"
    IntField(u"EnableWrite", &TLabelSql::EnableWrite, 0),
};

// Delimeter is a code that TxtDataSeparator turns into a character; as in the SQL table, RecStep
// gives 1 when missing and 0 when broken.
constexpr TField<TLabelTxtData> kTxtDataFields[] = {
    TextField(u"FileName", &TLabelTxtData::FileName),   IntField(u"Delimeter", &TLabelTxtData::Delimeter, 0),
    IntField(u"BeginPos", &TLabelTxtData::BeginPos, 0), IntField(u"RecStep", &TLabelTxtData::RecStep, 1, 0),
    IntField(u"CurPos", &TLabelTxtData::CurPos, 0),
};

// ValueFirst is kept as text and defaults to "1"; when absent, SNLen is 5 and Count is 100.
constexpr TField<TLabelBatchGenNoRepeat> kBatchGenFields[] = {
    IntField(u"FieldIndex", &TLabelBatchGenNoRepeat::FieldIndex, 0),
    TextField(u"Prefix1", &TLabelBatchGenNoRepeat::Prefix1),
    TextField(u"Prefix2", &TLabelBatchGenNoRepeat::Prefix2),
    TextField(u"Prefix3", &TLabelBatchGenNoRepeat::Prefix3),
    TextField(u"Suffix1", &TLabelBatchGenNoRepeat::Suffix1),
    TextField(u"Suffix2", &TLabelBatchGenNoRepeat::Suffix2),
    TextField(u"Suffix3", &TLabelBatchGenNoRepeat::Suffix3),
    IntField(u"IsDate1", &TLabelBatchGenNoRepeat::IsDate1, 0),
    IntField(u"IsDate2", &TLabelBatchGenNoRepeat::IsDate2, 0),
    IntField(u"DateFmt1", &TLabelBatchGenNoRepeat::DateFmt1, 0),
    IntField(u"DateFmt2", &TLabelBatchGenNoRepeat::DateFmt2, 0),
    IntField(u"SNLen", &TLabelBatchGenNoRepeat::SNLen, 5),
    TextField(u"ValueFirst", &TLabelBatchGenNoRepeat::ValueFirst, u"1"),
    IntField(u"ValueStep", &TLabelBatchGenNoRepeat::ValueStep, 1),
    IntField(u"Count", &TLabelBatchGenNoRepeat::Count, 100),
    IntField(u"Style", &TLabelBatchGenNoRepeat::Style, 0),
    TextField(u"CharsUsed", &TLabelBatchGenNoRepeat::CharsUsed),
};

} // namespace

// Each Save2Node and Load4Node pair uses one shared table, so the two always agree on names and
// order.
void TLabelPara::Save2Node(TXmlNode node) const
{
    SaveFields(node, *this, kParaFields);
}

void TLabelPara::Load4Node(TXmlNode node)
{
    LoadFields(node, *this, kParaFields);
}

void TLabelScanSet::Save2Node(TXmlNode node) const
{
    SaveFields(node, *this, kScanSetFields);
}

void TLabelScanSet::Load4Node(TXmlNode node)
{
    LoadFields(node, *this, kScanSetFields);
}

void TLabelSearchSet::Save2Node(TXmlNode node) const
{
    SaveFields(node, *this, kSearchSetFields);
}

void TLabelSearchSet::Load4Node(TXmlNode node)
{
    LoadFields(node, *this, kSearchSetFields);
}

// The line lists follow the table fields, in the same order that Load4Node reads them.
void TLabelSql::Save2Node(TXmlNode node) const
{
    SaveFields(node, *this, kSqlFields);
    SaveLines(node, u"SqlRead", SqlRead);
    SaveLines(node, u"SqlWrite", SqlWrite);
}

// Both line lists are cleared and refilled, so a node without them leaves them empty.
void TLabelSql::Load4Node(TXmlNode node)
{
    LoadFields(node, *this, kSqlFields);
    LoadLines(node, u"SqlRead", SqlRead);
    LoadLines(node, u"SqlWrite", SqlWrite);
}

void TLabelTxtData::Save2Node(TXmlNode node) const
{
    SaveFields(node, *this, kTxtDataFields);
}

void TLabelTxtData::Load4Node(TXmlNode node)
{
    LoadFields(node, *this, kTxtDataFields);
}

void TLabelBatchGenNoRepeat::Save2Node(TXmlNode node) const
{
    SaveFields(node, *this, kBatchGenFields);
}

void TLabelBatchGenNoRepeat::Load4Node(TXmlNode node)
{
    LoadFields(node, *this, kBatchGenFields);
}

// Code 1 gives a tab, 2 a semicolon and 3 a vertical bar; 0, and any other value, gives a comma.
QChar TxtDataSeparator(int Delimeter)
{
    switch (Delimeter) {
    case 1:
        return QLatin1Char('\t');
    case 2:
        return QLatin1Char(';');
    case 3:
        return QLatin1Char('|');
    default:
        return QLatin1Char(',');
    }
}
