/*
 * Checks how a label document expands placeholders in text: parameters, record-table fields, date
 * codes, control characters, serial numbers and system variables. It also checks which placeholder
 * kinds the usage queries report, and that runaway growth is stopped. TPlaceholderDoc builds each
 * test's document with parameter Batch set to ABC123, serial number SN1 at 42, a record table it
 * owns, and a clock fixed at 2025-03-10 14:05:09.007. Its destructor gives the clock back, so the
 * fixed time cannot reach later tests.
 */
#include <gtest/gtest.h>

#include "engine/binding/DateFormat.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "tests/engine/document/TestItem.h"

namespace {

// A document with a parameter, a serial number, a record table of its own and a fixed clock.
struct TPlaceholderDoc {
    TPlaceholderDoc()
    {
        // The fields are defined before the table opens and before the document is pointed at it,
        // so the field tests can read Field1.
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        AddPara(QStringLiteral("Batch"), QStringLiteral("ABC123"));
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
        sn->ValueCur = QStringLiteral("42");
        doc.AddSN(std::move(sn));
        SetClock([] { return QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9, 7)); });
    }
    ~TPlaceholderDoc() { SetClock({}); }
    void AddPara(const QString &name, const QString &value)
    {
        auto para = std::make_unique<TLabelPara>();
        para->Name = name;
        para->Value = value;
        doc.AddPara(std::move(para));
    }
    void AddRecord(const QString &field1)
    {
        table.Append();
        table.SetValue(QStringLiteral("Field1"), field1);
        table.Post();
    }
    QString Expand(const QString &text) { return doc.ExpandPlaceholders(text); }

    TRecordTable table;
    TLabelPrint doc;
};

} // namespace

// One number cuts the value from that zero-based index (Batch,3 gives 123), and a second number is
// a length (1,2 gives BC). A negative or non-numeric start counts as 0, while a start past the end
// or a negative length gives nothing. A fourth part leaves the whole value. An unknown name gives
// empty text, and an unclosed placeholder stays as typed.
TEST(Placeholders, ParametersWholeAndPartial)
{
    TPlaceholderDoc d;
    struct {
        const char *text;
        const char *value;
    } cases[] = {
        {"Batch [#%Batch%#]", "Batch ABC123"},
        {"[#%Batch,3%#]", "123"},
        {"[#%Batch,1,2%#]", "BC"},
        {"[#%Batch,9%#]", ""},
        {"[#%Batch,-2,2%#]", "AB"},
        {"[#%Batch,1,-1%#]", ""},
        {"[#%Batch,x,2%#]", "AB"},
        {"[#%Batch,1,2,3%#]", "ABC123"},
        {"[#%NoSuch%#]", ""},
        {"[#%Batch%#]-[#%Batch%#]", "ABC123-ABC123"},
        {"[#%Batch%#", "[#%Batch%#"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(d.Expand(QString::fromUtf8(c.text)), QString::fromUtf8(c.value)) << c.text;
}

// Field names match whatever their case, and print_cnt gives empty text here. A field the table
// lacks raises EAppError instead of giving empty text.
TEST(Placeholders, RecordTableFields)
{
    TPlaceholderDoc d;
    d.AddRecord(QStringLiteral("ABCDEF"));
    struct {
        const char *text;
        const char *value;
    } cases[] = {
        {"[#(Field1)#]", "ABCDEF"},      {"[#(field1,B,2)#]", "ABCD"},   {"[#(Field1,B,2,3)#]", "BCD"},
        {"[#(Field1,1,3)#]", "BCD"},     {"[#(Field1,4)#]", "EF"},       {"[#(Field1,B,9)#]", ""},
        {"[#(Field1,B,-1)#]", "ABCDEF"}, {"[#(Field1,B,2,9)#]", "ABCD"}, {"[#(print_cnt)#]", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(d.Expand(QString::fromUtf8(c.text)), QString::fromUtf8(c.value)) << c.text;
    EXPECT_THROW(d.Expand(QStringLiteral("[#(NoField)#]")), EAppError);
}

// Worked values: dayofyear 069 is 31+28+10, and hex_year 7E9 is 2025 in hex. date_cnt_20170101_36
// counts 2990 days since 2017-01-01 (2922 for eight years with two leap days, plus 68) and writes
// them in base 36 as 2B2.
TEST(Placeholders, DateCodes)
{
    TPlaceholderDoc d; // 2025-03-10 14:05:09.007, a Monday
    struct {
        const char *code;
        const char *value;
    } cases[] = {
        {"ma", "3"},
        {"m_AL", "C"},
        {"da", "A"},
        {"da_34", "A"},
        {"hex_day", "0A"},
        {"hex_year", "7E9"},
        {"y", "5"},
        {"dayofyear", "069"},
        {"week", "11"},
        {"dayofweek", "1"},
        {"yyyy-mm-dd", "2025-03-10"},
        {"yymmdd", "250310"},
        {"hh:nn:ss", "14:05:09"},
        {"hh:mm", "14:05"},
        {"d/m/yyyy", "10/3/2025"},
        {"zzz", "007"},
        {"h am/pm", "2 pm"},
        {"'mm'yyyy", "mm2025"},
        {"date_cnt_20170101_36", "2B2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(d.Expand(QStringLiteral("[#@") + QLatin1String(c.code) + QStringLiteral("@#]")),
                  QLatin1String(c.value))
            << c.code;
    }
    EXPECT_EQ(d.Expand(QStringLiteral("[#@yy\r\n@#]")), QStringLiteral("[#@yy\r\n@#]")); // never across lines
}

TEST(Placeholders, ControlCharactersSerialNumbersAndSystemVariables)
{
    TPlaceholderDoc d;
    EXPECT_EQ(d.Expand(QStringLiteral("[#{0X0D}#][#{10}#]")), QStringLiteral("\r\n"));
    EXPECT_EQ(d.Expand(QStringLiteral("[#{65}#]")), QStringLiteral("A"));
    // A negative or non-numeric code still yields one NUL character each.
    EXPECT_EQ(d.Expand(QStringLiteral("[#{-5}#][#{abc}#]")), QString(2, QChar(0)));
    // The current value 42 comes out padded to five digits.
    EXPECT_EQ(d.Expand(QStringLiteral("[#&SN1&#]")), QStringLiteral("00042"));
    d.doc.gDataIdx = 3;
    d.doc.gDataCnt = 10;
    EXPECT_EQ(d.Expand(QStringLiteral("[#<DataIdx>#]/[#<DataCnt>#][#<Foo>#]")), QStringLiteral("3/10"));
    SetGuidSource([] { return QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555"); });
    EXPECT_EQ(d.Expand(QStringLiteral("[#<GUID>#]")), QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555"));
    // The document keeps the GUID it drew, so a new source changes nothing until NextGUID draws
    // again.
    SetGuidSource([] { return QStringLiteral("ANOTHER"); });
    EXPECT_EQ(d.Expand(QStringLiteral("[#<GUID>#]")), QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555"));
    d.doc.NextGUID();
    EXPECT_EQ(d.doc.FLabelGuid, QStringLiteral("ANOTHER"));
    // With no source set, NextGUID still makes a 36-character GUID.
    SetGuidSource({});
    d.doc.NextGUID();
    EXPECT_EQ(d.doc.FLabelGuid.size(), 36);
}

TEST(Placeholders, OnlyKindsTheTypedTextUsesAreExpanded)
{
    TPlaceholderDoc d;
    d.AddPara(QStringLiteral("P"), QStringLiteral("[#&SN1&#]"));
    // An expanded value is scanned only for the kinds its typed text holds. P alone leaves the
    // serial placeholder in place, while with SN1 typed as well both are expanded.
    EXPECT_EQ(d.Expand(QStringLiteral("[#%P%#]")), QStringLiteral("[#&SN1&#]"));
    EXPECT_EQ(d.Expand(QStringLiteral("[#%P%#] [#&SN1&#]")), QStringLiteral("00042 00042"));
}

TEST(Placeholders, PatternCharactersAreTakenLiterally)
{
    TPlaceholderDoc d;
    d.AddPara(QStringLiteral("a(b"), QStringLiteral("$1\\0."));
    d.AddPara(QStringLiteral("x+"), QStringLiteral("plus"));
    // Names are matched as plain text, so ( and + need no escaping and xx matches nothing. $1 and
    // the backslash in the value are inserted unchanged.
    EXPECT_EQ(d.Expand(QStringLiteral("[#%a(b%#]|[#%x+%#]|[#%xx%#]")), QStringLiteral("$1\\0.|plus|"));
    EXPECT_EQ(d.Expand(QStringLiteral("[#@(yyyy@#]")), QStringLiteral("(2025"));
}

TEST(Placeholders, UsageTestsLookAtTextAndBarcodeItemsOnly)
{
    TPlaceholderDoc d;
    auto text = std::make_unique<TTestItem>(&d.doc, QStringLiteral("TLabelText"));
    text->SetText(QStringLiteral("[#%Batch,3%#] [#(Field1)#]"));
    d.doc.AddItem(std::move(text));
    // Only the text item's record-field placeholder counts toward IsUseData. The shape's
    // placeholders are not looked at.
    auto shape = std::make_unique<TTestItem>(&d.doc, QStringLiteral("TLabelRect"));
    shape->SetText(QStringLiteral("[#&SN1&#] [#T0T#] [#$a$#]"));
    d.doc.AddItem(std::move(shape));
    EXPECT_TRUE(d.doc.IsUseData());
    EXPECT_FALSE(d.doc.IsUseSqlData());
    EXPECT_FALSE(d.doc.IsUseTxtData());
    EXPECT_FALSE(d.doc.IsUsePara(QStringLiteral("Batch"))); // only the whole-value form counts
    EXPECT_FALSE(d.doc.IsUseSNAny());
}

TEST(Placeholders, ValuesHoldingTheirOwnPlaceholderCannotGrowWithoutEnd)
{
    TPlaceholderDoc d;
    d.AddPara(QStringLiteral("Loop"), QStringLiteral("[#%Loop%#][#%Loop%#]"));
    QString text;
    for (int i = 0; i < 18; ++i)
        text += QStringLiteral("[#%Loop%#]");
    // Each distinct placeholder is replaced once: the value's own placeholders stay as they are.
    EXPECT_EQ(d.Expand(text), QString(18, QChar()).replace(QChar(), QStringLiteral("[#%Loop%#][#%Loop%#]")));

    // A chain of values that doubles at every step is refused once it grows too long.
    QString chain;
    for (int i = 0; i < 26; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        const QString next = QStringLiteral("[#%P%1%#]").arg(i + 1);
        // Each parameter's value is two copies of the next parameter, so fully expanding P0 would
        // give 2^26 placeholders.
        d.AddPara(name, next + next);
        chain += QStringLiteral("[#%") + name + QStringLiteral("%#]");
    }
    // Expansion stops with EAppError instead of growing the text that far.
    EXPECT_THROW(d.Expand(chain), EAppError);
}
