/*
 * Tests the packed-text form of a record table: a byte stream is zlib-compressed, Base64-encoded
 * and split into lines, and SaveTableToText and LoadTableFromText wrap this around the table's own
 * stream. The tests check the text layout and that decoding ignores blanks and line breaks. They
 * check that damaged text raises EAppError and leaves the target table untouched, that every field
 * kind round-trips with its nulls, and that a stream with a different layout still loads. TRecords
 * gives the data module's field layout, and Dump turns a table into rows that can be compared.
 */
#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/foundation/Log.h"
#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "tests/support/TestSupport.h"

namespace {

// A record table like the data module's, open.
struct TRecords {
    // Field 0 is the id, fields 1 to 20 are the texts, 21 is the print count and 22 the print
    // time, as Add fills them.
    TRecords()
    {
        DefineRecordFields(t);
        t.Open();
    }
    void Add(int id, const QStringList &fields, QVariant printCnt = {}, QVariant printTime = {})
    {
        t.Append();
        t.SetInteger(0, id);
        for (int i = 0; i < fields.size(); ++i)
            t.SetString(1 + i, fields[i]);
        t.SetValue(21, printCnt);
        t.SetValue(22, printTime);
        t.Post();
    }
    TRecordTable t;
};

// Every value of every row, nulls told apart from empty texts.
QStringList Dump(const TRecordTable &t)
{
    QStringList rows;
    for (qsizetype row = 0; row < t.RecordCount(); ++row) {
        QStringList cells;
        for (int f = 0; f < t.FieldCount(); ++f)
            cells << (t.IsNullAt(row, f) ? QStringLiteral("<null>") : t.StringAt(row, f));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QByteArray Inflate(const QByteArray &bytes)
{
    // Leaves room for 64 MiB of output; a larger stream makes uncompress fail the EXPECT. The
    // buffer is then cut to the size uncompress reports.
    QByteArray out(64 << 20, Qt::Uninitialized);
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                         reinterpret_cast<const Bytef *>(bytes.constData()), static_cast<uLong>(bytes.size())),
              Z_OK);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

} // namespace

TEST(PackedText, LayoutIsZlibBase64InLinesOf76)
{
    QByteArray bytes;
    // A repeating pattern of 5000 bytes. The ASSERT below makes sure the text still spans more
    // than two lines, so full-length lines get checked.
    for (int i = 0; i < 5000; ++i)
        bytes.append(static_cast<char>((i * 7919) % 251));
    const QString text = StreamToPackedText(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    // Every line but the last is exactly 76 characters. The last may be shorter and carries no
    // trailing break.
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9+/=\r\n]"))));
    // Another Base64 and zlib decoder reads it: an RFC 1950 stream at the default level.
    const QByteArray zlibStream = QByteArray::fromBase64(QString(text).remove(QStringLiteral("\r\n")).toLatin1());
    // 0x78 0x9C is the zlib header for the default compression level, and inflating with zlib
    // itself must give back the bytes.
    EXPECT_EQ(static_cast<unsigned char>(zlibStream[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(zlibStream[1]), 0x9C);
    EXPECT_EQ(Inflate(zlibStream), bytes);

    QBuffer out;
    out.open(QIODevice::ReadWrite);
    // PackedTextToStream writes the decoded bytes into an open device instead of returning them.
    PackedTextToStream(StreamToPackedText(QByteArray("abc")), out);
    EXPECT_EQ(out.data(), QByteArray("abc"));
}

TEST(PackedText, LineBreaksAndBlanksAnywhereChangeNothing)
{
    const QByteArray bytes = QByteArray("The record table, packed.").repeated(40);
    const QString text = StreamToPackedText(bytes);
    QString oneLine = text;
    oneLine.remove(QStringLiteral("\r\n"));
    QString otherBreaks;
    // Puts a newline after every thirteenth character, starting with the first. It puts a space
    // and a tab after every twenty-ninth character that is not also a thirteenth.
    for (int i = 0; i < oneLine.size(); ++i)
        otherBreaks += oneLine[i] + QString(i % 13 == 0   ? QStringLiteral("\n")
                                            : i % 29 == 0 ? QStringLiteral(" \t")
                                                          : QString());
    for (const QString &variant : {text, oneLine, otherBreaks, QStringLiteral("\r\n") + text + QStringLiteral("\r\n")})
        EXPECT_EQ(PackedTextToBytes(variant), bytes);
}

TEST(PackedText, TextThatDoesNotDecodeOrInflateRaises)
{
    const QString good = StreamToPackedText(QByteArray("some table bytes").repeated(10));
    QString cut = good;
    cut.chop(12);
    QString flipped = good;
    // Changes one character inside the first 76-character line, always to a different letter.
    flipped[20] = flipped[20] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString cases[] = {
        QStringLiteral("A"),           // a lone Base64 character
        QStringLiteral("QUJD"),        // "ABC": Base64, but not zlib
        cut,                           // a stream cut short
        flipped,                       // a damaged stream (checksum)
        good + QStringLiteral("QUJD"), // bytes after the stream's end
        QStringLiteral("QQ==QQ=="),    // text after the padding
    };
    for (const QString &text : cases)
        EXPECT_THROW(PackedTextToBytes(text), EAppError) << text.left(40).toStdString();
}

TEST(PackedTable, RoundTripKeepsKindsNullsAndOrder)
{
    TRecordTable t;
    t.AddField(QStringLiteral("s"), TFieldKind::String, 5);
    t.AddField(QStringLiteral("i"), TFieldKind::Integer);
    t.AddField(QStringLiteral("l"), TFieldKind::LargeInt);
    t.AddField(QStringLiteral("d"), TFieldKind::Float);
    t.AddField(QStringLiteral("c"), TFieldKind::Currency);
    t.AddField(QStringLiteral("b"), TFieldKind::Boolean);
    t.AddField(QStringLiteral("t"), TFieldKind::DateTime);
    t.Open();
    // Row 0 holds empties and zeros and row 3 only nulls, so Dump shows whether a null survives as
    // null. Rows 1 and 2 hold the extremes of each kind and a time with milliseconds.
    const QVariant rows[][7] = {
        {QStringLiteral(""), 0, QVariant(), 0.0, QVariant(), false, QVariant()},
        {QStringLiteral("ÿé latin"), -2147483647 - 1, Q_INT64_C(-9000000000000000000), -1.5e300, 12.3456, true,
         QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {QStringLiteral("中文 😀\t\r\n"), 2147483647, Q_INT64_C(9000000000000000000), 3.141592653589793, -0.01,
         QVariant(), QDateTime(QDate(2025, 6, 27), QTime(23, 59, 59, 999))},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const auto &row : rows) {
        t.Append();
        for (int f = 0; f < 7; ++f)
            t.SetValue(f, row[f]);
        t.Post();
    }
    const QStringList before = Dump(t);
    const QString text = SaveTableToText(t);
    t.MoveTo(1);
    // Deleting a row makes the table differ, so equal Dumps after loading prove the load replaced
    // its contents.
    t.Delete();
    LoadTableFromText(t, text);
    EXPECT_EQ(Dump(t), before);
    // After a load the cursor is on the first record, whose date-time is null.
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_EQ(t.Value(6), QVariant());
    t.MoveTo(2);
    EXPECT_EQ(t.Value(6).toDateTime(), QDateTime(QDate(2025, 6, 27), QTime(23, 59, 59, 999)));

    // An empty table still packs its layout; the empty text loads an empty table.
    TRecordTable empty;
    empty.CopyLayout(t);
    empty.Open();
    EXPECT_FALSE(SaveTableToText(empty).isEmpty());
    // The packed empty table, and likewise an empty text, each empty a full table.
    LoadTableFromText(t, SaveTableToText(empty));
    EXPECT_TRUE(t.IsEmpty());
    LoadTableFromText(t, text);
    LoadTableFromText(t, QString());
    EXPECT_TRUE(t.IsEmpty());
}

TEST(PackedTable, HundredThousandRowsRoundTrip)
{
    TRecords r;
    for (int i = 0; i < 100000; ++i) {
        QStringList fields;
        for (int f = 1; f <= 20; ++f)
            fields << QStringLiteral("r%1f%2").arg(i).arg(f);
        if (i % 1000 == 0)
            fields[3] = QStringLiteral("条码 %1").arg(i);
        // Print count is null for every third row and i mod 5 otherwise. Print time is set only on
        // every seventh row, and every thousandth row has Chinese text in its fourth text field.
        r.Add(i + 1, fields, i % 3 ? QVariant(i % 5) : QVariant(),
              i % 7 ? QVariant() : QVariant(QStringLiteral("2025-06-27 10:00:00")));
    }
    const QStringList before = Dump(r.t);
    QString text = SaveTableToText(r.t);
    TRecords back;
    // The text still loads with all of its line breaks removed.
    LoadTableFromText(back.t, text.remove(QStringLiteral("\r\n")));
    EXPECT_EQ(Dump(back.t), before);
}

TEST(PackedTable, DamagedTextLeavesTheTableAsItWas)
{
    TRecords r;
    r.Add(1, {QStringLiteral("keep me")});
    const QStringList before = Dump(r.t);

    TRecords other;
    for (int i = 0; i < 50; ++i)
        other.Add(i, {QStringLiteral("x%1").arg(i)});
    // A valid stream from another table is damaged before packing, so only the table reader can
    // notice.
    const QByteArray stream = other.t.SaveToStream();
    const QString damaged[] = {
        QStringLiteral("@@@@ not packed at all"),
        StreamToPackedText(stream.left(stream.size() - 7)), // our stream, cut short
        StreamToPackedText(stream + QByteArray("tail")),    // our stream with extra bytes
    };
    for (const QString &text : damaged) {
        // Each failed load throws and leaves the one-row table exactly as before.
        EXPECT_THROW(LoadTableFromText(r.t, text), EAppError);
        EXPECT_EQ(Dump(r.t), before);
    }
}

// The stream's texts are UTF-8: a cell or a field name whose bytes are not is damage, never a
// replacement character in the table (and, saved again, in the label file).
TEST(PackedTable, TextsThatAreNotUtf8AreDamage)
{
    TRecords source;
    source.Add(1, {QStringLiteral("café")});
    const QByteArray stream = source.t.SaveToStream();
    ASSERT_TRUE(stream.contains("caf\xC3\xA9"));
    ASSERT_TRUE(stream.contains("field1"));
    const struct {
        const char *id;
        QByteArray from, to; // the same length, so the stream stays whole
    } cases[] = {
        {"a Latin-1 byte in a cell", "caf\xC3\xA9", "caf\xE9!"},
        {"a sequence cut in a cell", "caf\xC3\xA9", "ca\xC3\xA9\xC3"},
        {"a Latin-1 byte in a field name", "field1", "fi\xE9ld1"},
    };
    for (const auto &c : cases) {
        TRecords r;
        r.Add(1, {QStringLiteral("keep me")});
        const QStringList before = Dump(r.t);
        QByteArray damaged = stream;
        // Every stretch matching from is overwritten byte for byte, so the stream keeps its length
        // and only its UTF-8 goes bad.
        damaged.replace(c.from, c.to.left(c.from.size()));
        ASSERT_EQ(damaged.size(), stream.size()) << c.id;
        EXPECT_THROW(LoadTableFromText(r.t, StreamToPackedText(damaged)), EAppError) << c.id;
        EXPECT_EQ(Dump(r.t), before) << c.id;
    }
}

TEST(PackedTable, ATableOfAnotherProgramLoadsEmptyAndIsLogged)
{
    TLog log(brxtest::FreshDir(QStringLiteral("packed-log")));
    TLog *saved = gLog;
    gLog = &log;
    TRecords r;
    r.Add(1, {QStringLiteral("old")});
    // A foreign table stream: zlib and Base64 are fine, the bytes inside are not ours.
    LoadTableFromText(r.t, StreamToPackedText(QByteArray("\x01\x00TdxMemData-ish stream of another program", 43)));
    gLog = saved;
    EXPECT_TRUE(r.t.IsEmpty());
    const QString logged = QString::fromUtf8(brxtest::ReadAll(log.GetFileName()));
    EXPECT_TRUE(logged.contains(QStringLiteral("another program"))) << logged.toStdString();
}

TEST(PackedTable, FieldsAreMatchedByNameWhenLayoutsDiffer)
{
    TRecordTable narrow;
    narrow.AddField(QStringLiteral("FIELD2"), TFieldKind::String);
    narrow.AddField(QStringLiteral("gone"), TFieldKind::String);
    narrow.AddField(QStringLiteral("ID"), TFieldKind::String); // text here, integer there
    narrow.Open();
    narrow.Append();
    narrow.SetString(0, u"two");
    narrow.SetString(1, u"dropped");
    narrow.SetString(2, u"17");
    narrow.Post();

    TRecords r;
    // Columns are matched by name. FIELD2 fills the second text field, and the text 17 under ID
    // becomes the integer id. gone is dropped and the first text field stays null.
    LoadTableFromText(r.t, SaveTableToText(narrow));
    ASSERT_EQ(r.t.RecordCount(), 1);
    EXPECT_EQ(r.t.StringAt(0, 2), QStringLiteral("two"));
    EXPECT_EQ(r.t.ValueAt(0, 0), QVariant(17));
    EXPECT_TRUE(r.t.IsNullAt(0, 1));
}
