/*
 * Exercises the in-memory record table: field definitions made by DefineRecordFields, storage of
 * long texts, the Append/Edit/Post/Cancel/Delete cycle in insertion order, navigation flags,
 * conversion of values by field kind, scroll and change notifications, and DeleteWhere on a large
 * table. TAllKinds gives each test a fresh open table with one field of each kind, and Column
 * reads one field of every row by index. A write needs Append or Edit first and Post or Cancel
 * after, and a read needs a current row.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"

namespace {

// A table with one field of every kind, open and empty.
struct TAllKinds {
    // All fields are added before Open. Each AddField returns the index that SetString, AsString
    // and the other accessors take afterwards.
    TAllKinds()
    {
        // The length of 10 does not cut stored text: the DeleteWhere test writes over a thousand
        // characters into this field and reads them back whole.
        text = t.AddField(QStringLiteral("Name"), TFieldKind::String, 10);
        whole = t.AddField(QStringLiteral("Count"), TFieldKind::Integer);
        big = t.AddField(QStringLiteral("Big"), TFieldKind::LargeInt);
        real = t.AddField(QStringLiteral("Price"), TFieldKind::Float);
        money = t.AddField(QStringLiteral("Money"), TFieldKind::Currency);
        flag = t.AddField(QStringLiteral("Done"), TFieldKind::Boolean);
        when = t.AddField(QStringLiteral("When"), TFieldKind::DateTime);
        t.Open();
    }
    TRecordTable t;
    int text, whole, big, real, money, flag, when;
};

// Walks rows 0 to RecordCount - 1 through StringAt, so an empty table gives an empty list.
QStringList Column(const TRecordTable &t, int field)
{
    QStringList values;
    for (qsizetype row = 0; row < t.RecordCount(); ++row)
        values << t.StringAt(row, field);
    return values;
}

} // namespace

TEST(RecordTable, RecordFieldsOfTheDataModule)
{
    TRecordTable t;
    DefineRecordFields(t);
    // Index 0 is id, 7 and 20 are field7 and field20, 21 is print_cnt and 22 is print_time. There
    // is no field21.
    ASSERT_EQ(t.FieldCount(), 23);
    EXPECT_EQ(t.FieldDef(0).Name, QStringLiteral("id"));
    EXPECT_EQ(t.FieldDef(0).Kind, TFieldKind::Integer);
    EXPECT_EQ(t.FieldDef(20).Name, QStringLiteral("field20"));
    EXPECT_EQ(t.FieldDef(20).DisplayWidth, 20);
    EXPECT_EQ(t.FieldDef(22).Name, QStringLiteral("print_time"));
    // Names match without regard to case; a missing one raises.
    EXPECT_EQ(t.FindField(QStringLiteral("FIELD7")), 7);
    EXPECT_EQ(t.FindField(QStringLiteral("Print_Cnt")), 21);
    // FindField reports a missing name with -1, while FieldIndex throws EAppError for one.
    EXPECT_EQ(t.FindField(QStringLiteral("field21")), -1);
    EXPECT_THROW(t.FieldIndex(QStringLiteral("nope")), EAppError);
}

TEST(RecordTable, TextsKeepTheirWholeLength)
{
    TRecordTable t;
    DefineRecordFields(t);
    t.Open();
    const QString url = QStringLiteral("https://example.com/?q=") + QString(500, QLatin1Char('x'));
    const QString huge(0x1000000 + 5, QChar(0x4E2D)); // past what a pool reference can hold
    t.Append();
    t.SetString(1, url);
    t.SetString(2, huge);
    t.SetString(22, QString(64, QLatin1Char('9'))); // print_time is shown 30 wide, not cut
    t.Post();
    EXPECT_EQ(t.AsString(1), url);
    EXPECT_EQ(t.AsString(2), huge);
    EXPECT_EQ(t.AsString(22).size(), 64);
}

TEST(RecordTable, AppendEditCancelDeleteKeepInsertionOrder)
{
    TAllKinds k;
    TRecordTable &t = k.t;
    for (const char *name : {"c", "a", "b"}) {
        t.Append();
        t.SetString(k.text, QString::fromLatin1(name));
        t.Post();
    }
    EXPECT_EQ(Column(t, k.text), QStringList({"c", "a", "b"}));
    // Posting an appended row leaves it current, so after three appends the third row, index 2, is
    // current.
    EXPECT_EQ(t.RecNo(), 2);

    t.MoveTo(1);
    t.Edit();
    t.SetString(k.text, QStringLiteral("changed"));
    // Cancel drops the edit, so the posted "a" is read again.
    t.Cancel();
    EXPECT_EQ(t.AsString(k.text), QStringLiteral("a"));
    t.Edit();
    t.SetString(k.text, QStringLiteral("Ä中"));
    t.Post();
    EXPECT_EQ(Column(t, k.text), QStringList({"c", "Ä中", "b"}));

    t.Append(); // cancelled appends leave nothing behind
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 3);

    t.MoveTo(0);
    t.Delete();
    EXPECT_EQ(Column(t, k.text), QStringList({"Ä中", "b"}));
    // Deleting row 0 shifts the others up, and the row that followed, now at index 0, becomes
    // current.
    EXPECT_EQ(t.RecNo(), 0);
    t.Last();
    t.Delete(); // the last row: the one before becomes current
    EXPECT_EQ(t.RecNo(), 0);
    t.Delete();
    EXPECT_TRUE(t.IsEmpty());
    // With no rows RecNo is -1, and reading a field throws EAppError.
    EXPECT_EQ(t.RecNo(), -1);
    EXPECT_THROW(t.AsString(k.text), EAppError);
    EXPECT_THROW(t.SetString(k.text, u"x"), EAppError); // not in insert or edit state
}

TEST(RecordTable, NavigationFlags)
{
    TAllKinds k;
    TRecordTable &t = k.t;
    t.First();
    // On an empty table First sets both Bof and Eof.
    EXPECT_TRUE(t.Bof() && t.Eof());
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.SetInteger(k.whole, i);
        t.Post();
    }
    qsizetype walked = 0;
    for (t.First(); !t.Eof(); t.Next())
        EXPECT_EQ(t.AsInteger(k.whole), walked++);
    EXPECT_EQ(walked, 3);
    EXPECT_EQ(t.RecNo(), 2); // Next at the end leaves the last row current
    t.First();
    // Prior on the first row does not move; it only sets Bof.
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 0);
}

TEST(RecordTable, ValuesConvertByFieldKind)
{
    TAllKinds k;
    TRecordTable &t = k.t;
    t.Append();
    // A leading space is accepted for an Integer field. SetValue also takes a field name matched
    // without regard to case, so "BIG" finds "Big".
    t.SetValue(k.whole, QStringLiteral(" 42"));
    t.SetValue(QStringLiteral("BIG"), QStringLiteral("9000000000"));
    t.SetValue(k.real, QStringLiteral("2.5"));
    t.SetValue(k.money, 1.25);
    t.SetValue(k.flag, QStringLiteral("true"));
    t.SetValue(k.when, QStringLiteral("2025-06-27 08:09:10"));
    t.SetValue(k.text, 7);
    t.Post();
    EXPECT_EQ(t.Value(k.whole), QVariant(42));
    EXPECT_EQ(t.AsInteger(k.big), Q_INT64_C(9000000000));
    EXPECT_DOUBLE_EQ(t.Value(k.real).toDouble(), 2.5);
    EXPECT_EQ(t.AsString(k.money), QStringLiteral("1.25"));
    // Booleans read back as "True", with a capital letter, whatever text was written.
    EXPECT_EQ(t.AsString(k.flag), QStringLiteral("True"));
    EXPECT_EQ(t.Value(k.when).toDateTime(), QDateTime(QDate(2025, 6, 27), QTime(8, 9, 10)));
    EXPECT_EQ(t.AsString(k.text), QStringLiteral("7"));

    t.Edit();
    // Text that does not parse throws and leaves the field as it was. Dates must be in the
    // year-month-day form used above.
    EXPECT_THROW(t.SetValue(k.whole, QStringLiteral("abc")), EAppError);
    EXPECT_THROW(t.SetValue(k.when, QStringLiteral("27.06.2025")), EAppError);
    // An invalid QVariant makes the field null, and AsString reads a null field as an empty
    // string.
    t.SetValue(k.real, QVariant());
    t.Post();
    EXPECT_TRUE(t.IsNull(k.real));
    EXPECT_EQ(t.AsString(k.real), QString());
    EXPECT_EQ(t.Value(k.whole), QVariant(42)); // the failed writes changed nothing
}

TEST(RecordTable, EveryChangeOfTheCurrentRecordNotifiesOnce)
{
    TAllKinds k;
    TRecordTable &t = k.t;
    int calls = 0;
    t.SetAfterScroll([&] { ++calls; });
    t.Close();
    t.Open();
    EXPECT_EQ(calls, 0); // opening the empty table selects nothing and says nothing
    for (int i = 0; i < 2; ++i) {
        t.Append();
        t.Post();
    }
    calls = 0;
    t.First();
    EXPECT_EQ(calls, 1);
    t.Next(); // the move is told before it returns
    EXPECT_EQ(calls, 2);
    t.Next(); // no move at the end
    EXPECT_EQ(calls, 2);
    // Deleting the last row makes the row before it current, which counts as one notification.
    t.Delete();
    EXPECT_EQ(calls, 3);
    // EmptyTable notifies once more, when the current record goes away.
    t.EmptyTable();
    EXPECT_EQ(calls, 4);
}

TEST(RecordTable, GridsHearOfChangesOnlyWhileControlsAreEnabled)
{
    TAllKinds k;
    TRecordTable &t = k.t;
    std::vector<TTableChange> seen;
    t.SetOnChange([&](TTableChange change, qsizetype) { seen.push_back(change); });
    // While controls are disabled no OnChange call is made. EnableControls then sends one Reset in
    // place of the hundred appends.
    t.DisableControls();
    for (int i = 0; i < 100; ++i) {
        t.Append();
        t.Post();
    }
    EXPECT_TRUE(seen.empty());
    t.EnableControls();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], TTableChange::Reset);
}

TEST(RecordTable, DeleteWhereAndPoolCompaction)
{
    TAllKinds k;
    TRecordTable &t = k.t;
    const QString filler(1000, QLatin1Char('f'));
    for (int i = 0; i < 3000; ++i) {
        t.Append();
        t.SetInteger(k.whole, i);
        t.SetString(k.text, filler + QString::number(i));
        t.Post();
    }
    // Removing most rows leaves enough garbage in the pool to compact it.
    EXPECT_EQ(t.DeleteWhere([&](qsizetype row) { return row % 3 != 0; }), 2000);
    ASSERT_EQ(t.RecordCount(), 1000);
    for (qsizetype row = 0; row < t.RecordCount(); row += 97) {
        // Row r of what is left came from row 3r: row 97 holds 291, and its text ends in "291".
        EXPECT_EQ(t.ValueAt(row, k.whole).toInt(), row * 3);
        EXPECT_EQ(t.StringAt(row, k.text), filler + QString::number(row * 3));
    }
}
