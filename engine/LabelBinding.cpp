/*
 * Saves and loads the label document's settings records as child elements of an XML node. TWriter
 * and TReader wrap a node so a record reads as one chain of named values; integers go out as
 * decimal text and come back with one default for a missing element and another for unreadable
 * text. Line lists live as "Item" children of an element of their own. Each Load4Node states its
 * defaults, so a file that lacks an element always gets the same value.
 */
#include "engine/LabelBinding.h"

#include "engine/Utils.h"

namespace {

// Writing and reading one record's child values; the element order is the order of the calls.
class TWriter {
public:
    explicit TWriter(TXmlNode node) : FNode(node) {}
    TWriter &Text(const char16_t *name, const QString &value)
    {
        // The name is a UTF-16 literal turned into a QString for the node call.
        FNode.vecSetSonValue(QString::fromUtf16(name), value);
        return *this;
    }
    // Integers are stored as decimal text, e.g. 9600 as "9600".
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
    // The same default serves for a missing element and for unreadable text.
    int Int(const char16_t *name, int Default) const { return IntOr(name, Default, Default); }
    // A missing element gives `missing`, a present one that is no whole number `bad`.
    int IntOr(const char16_t *name, int missing, int bad) const
    {
        // A missing element yields the text of `missing`, which parses back to `missing`; present
        // text that is no whole number yields `bad`. E.g. IntOr(u"RecStep", 1, 0): absent gives 1,
        // "abc" gives 0.
        return StrToIntDef(Text(name, QString::number(missing)), bad);
    }

private:
    TXmlNode FNode;
};

// A list of lines as "Item" children of a new element of its own.
void SaveLines(TXmlNode node, const char16_t *name, const QStringList &lines)
{
    // A new element is appended on every call, so saving the same name twice gives two elements.
    node.AppendChild(QString::fromUtf16(name)).vecSetSonStrList(QStringLiteral("Item"), &lines);
}

void LoadLines(TXmlNode node, const char16_t *name, QStringList &lines)
{
    // Cleared first, so the loaded lines replace the current ones rather than extend them.
    lines.clear();
    node.vecFindNode(QString::fromUtf16(name)).vecGetSonStrList(QStringLiteral("Item"), &lines);
}

} // namespace

void TLabelPara::Save2Node(TXmlNode node) const
{
    // Name comes before Value in the element order.
    TWriter(node).Text(u"Name", Name).Text(u"Value", Value);
}

void TLabelPara::Load4Node(TXmlNode node)
{
    const TReader r(node);
    Name = r.Text(u"Name");
    Value = r.Text(u"Value");
}

void TLabelScanSet::Save2Node(TXmlNode node) const
{
    // The elements are written in this call order; Load4Node finds them by name, so reading does
    // not rely on it.
    TWriter(node)
        .Text(u"ParaName", ParaName)
        .Int(u"EnableCom", EnableCom)
        .Int(u"ComPort", ComPort)
        .Int(u"ComBaud", ComBaud)
        .Int(u"RepeatCnt", RepeatCnt)
        .Text(u"Prefix", Prefix)
        .Text(u"Suffix", Suffix)
        .Int(u"IsSave", IsSave)
        .Text(u"FileName", FileName)
        .Int(u"Len", Len)
        .Int(u"BatchCnt", BatchCnt);
}

void TLabelScanSet::Load4Node(TXmlNode node)
{
    const TReader r(node);
    ParaName = r.Text(u"ParaName");
    EnableCom = r.Int(u"EnableCom", 0);
    ComPort = r.Int(u"ComPort", 0);
    ComBaud = r.Int(u"ComBaud", 0);
    // The repeat count defaults to 1, while the flags and the port settings default to 0.
    RepeatCnt = r.Int(u"RepeatCnt", 1);
    Prefix = r.Text(u"Prefix");
    Suffix = r.Text(u"Suffix");
    IsSave = r.Int(u"IsSave", 0);
    FileName = r.Text(u"FileName");
    Len = r.Int(u"Len", 0); // older files without it mean no length check
    BatchCnt = r.Int(u"BatchCnt", 1);
}

void TLabelSearchSet::Save2Node(TXmlNode node) const
{
    TWriter(node)
        .Int(u"TableIndex", TableIndex)
        .Text(u"FieldName", FieldName)
        .Int(u"EnableCom", EnableCom)
        .Int(u"ComPort", ComPort)
        .Int(u"ComBaud", ComBaud)
        .Int(u"RepeatCnt", RepeatCnt);
}

void TLabelSearchSet::Load4Node(TXmlNode node)
{
    const TReader r(node);
    // The table index defaults to 0 and the repeat count to 1, as in the scan settings.
    TableIndex = r.Int(u"TableIndex", 0);
    FieldName = r.Text(u"FieldName");
    EnableCom = r.Int(u"EnableCom", 0);
    ComPort = r.Int(u"ComPort", 0);
    ComBaud = r.Int(u"ComBaud", 0);
    RepeatCnt = r.Int(u"RepeatCnt", 1);
}

void TLabelSql::Save2Node(TXmlNode node) const
{
    TWriter(node)
        .Int(u"DriverID", DriverID)
        .Text(u"Server", Server)
        .Text(u"Database", Database)
        .Text(u"UserName", UserName)
        .Text(u"Password", Password)
        .Int(u"BeginPos", BeginPos)
        .Int(u"RecStep", RecStep)
        .Int(u"EnableWrite", EnableWrite);
    SaveLines(node, u"SqlRead", SqlRead);
    SaveLines(node, u"SqlWrite", SqlWrite);
}

void TLabelSql::Load4Node(TXmlNode node)
{
    const TReader r(node);
    DriverID = r.Int(u"DriverID", 0);
    // A file without connection settings gets a local server, a fixed sample database name, and
    // DefaultLogin for both user name and password.
    Server = r.Text(u"Server", QStringLiteral("127.0.0.1"));
    Database = r.Text(u"Database", QStringLiteral("NorthWind"));
    UserName = r.Text(u"UserName", DefaultLogin());
    Password = r.Text(u"Password", DefaultLogin());
    BeginPos = r.Int(u"BeginPos", 0);
    // Absent gives 1; present text such as "x" gives 0.
    RecStep = r.IntOr(u"RecStep", 1, 0); // files rely on a broken value meaning "stay"
    EnableWrite = r.Int(u"EnableWrite", 0);
    // Both query lists are read after the scalar values, each replacing its list.
    LoadLines(node, u"SqlRead", SqlRead);
    LoadLines(node, u"SqlWrite", SqlWrite);
}

void TLabelTxtData::Save2Node(TXmlNode node) const
{
    TWriter(node)
        .Text(u"FileName", FileName)
        .Int(u"Delimeter", Delimeter)
        .Int(u"BeginPos", BeginPos)
        .Int(u"RecStep", RecStep)
        .Int(u"CurPos", CurPos);
}

void TLabelTxtData::Load4Node(TXmlNode node)
{
    const TReader r(node);
    FileName = r.Text(u"FileName");
    Delimeter = r.Int(u"Delimeter", 0);
    BeginPos = r.Int(u"BeginPos", 0);
    // As in the SQL settings: absent gives 1, unreadable text gives 0.
    RecStep = r.IntOr(u"RecStep", 1, 0);
    CurPos = r.Int(u"CurPos", 0);
}

void TLabelBatchGenNoRepeat::Save2Node(TXmlNode node) const
{
    TWriter(node)
        .Int(u"FieldIndex", FieldIndex)
        .Text(u"Prefix1", Prefix1)
        .Text(u"Prefix2", Prefix2)
        .Text(u"Prefix3", Prefix3)
        .Text(u"Suffix1", Suffix1)
        .Text(u"Suffix2", Suffix2)
        .Text(u"Suffix3", Suffix3)
        .Int(u"IsDate1", IsDate1)
        .Int(u"IsDate2", IsDate2)
        .Int(u"DateFmt1", DateFmt1)
        .Int(u"DateFmt2", DateFmt2)
        .Int(u"SNLen", SNLen)
        .Text(u"ValueFirst", ValueFirst)
        .Int(u"ValueStep", ValueStep)
        .Int(u"Count", Count)
        .Int(u"Style", Style)
        .Text(u"CharsUsed", CharsUsed);
}

void TLabelBatchGenNoRepeat::Load4Node(TXmlNode node)
{
    const TReader r(node);
    FieldIndex = r.Int(u"FieldIndex", 0);
    Prefix1 = r.Text(u"Prefix1");
    Prefix2 = r.Text(u"Prefix2");
    Prefix3 = r.Text(u"Prefix3");
    Suffix1 = r.Text(u"Suffix1");
    Suffix2 = r.Text(u"Suffix2");
    Suffix3 = r.Text(u"Suffix3");
    IsDate1 = r.Int(u"IsDate1", 0);
    IsDate2 = r.Int(u"IsDate2", 0);
    DateFmt1 = r.Int(u"DateFmt1", 0);
    DateFmt2 = r.Int(u"DateFmt2", 0);
    // With no stored values a file gets 5-digit serials starting at "1", step 1, count 100.
    SNLen = r.Int(u"SNLen", 5);
    // The first value is kept as text, not parsed, so whatever the file holds is kept as written.
    ValueFirst = r.Text(u"ValueFirst", QStringLiteral("1"));
    ValueStep = r.Int(u"ValueStep", 1);
    Count = r.Int(u"Count", 100);
    Style = r.Int(u"Style", 0);
    CharsUsed = r.Text(u"CharsUsed");
}
