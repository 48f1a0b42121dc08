// Our PDF417 symbols read back by zxing-cpp: every compaction, every level, several column
// counts, the largest symbols, UTF-8 with ECI 26 and all four drawing rotations.
#include "PDF417Checkers.h"

#include <QString>
#include <gtest/gtest.h>

using namespace pdf417test;
using EC = PDF417ErrorCorrection;
using CM = PDF417CompactionMode;

namespace {

// One case for ExpectReadsBack: zero columns and rows, auto compaction and auto level are what a
// case gets when it leaves them unset, and the name is printed with every failure.
struct TScanCase {
    const char *name;
    QString text;
    CM mode = CM::AutoCompaction;
    EC level = EC::AutoCorr;
    int columns = 0;
    int rows = 0;
};

QString Latin1(const QByteArray &b)
{
    return QString::fromLatin1(b);
}

// Returns count bytes of (i * 37 + 11) mod 256. Because 37 is odd, any 256 consecutive values of i
// give every byte once; for example, i = 0 gives 11 and i = 1 gives 48.
QByteArray AllBytes(int count)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b.append(char((i * 37 + 11) & 0xFF));
    return b;
}

// Builds the symbol from the case's settings, renders its modules and decodes them, then compares
// the decoded bytes with the encoder's own bytes. ASSERT_TRUE returns from this helper only, so a
// loop that calls it goes on to the next case after a failed decode.
void ExpectReadsBack(const TScanCase &c)
{
    TbcBarcodePDF417 pdf;
    pdf.SetColumns(c.columns);
    pdf.SetRows(c.rows);
    pdf.SetErrorCorrection(c.level);
    pdf.SetCompactionMode(c.mode);
    pdf.SetText(c.text);
    const TDecoded d = Decode(RenderModules(pdf));
    ASSERT_TRUE(d.Valid) << c.name << " (" << pdf.CodeColumns() << " x " << pdf.ModuleRows() << ")";
    EXPECT_EQ(d.Bytes, pdf.Bytes()) << c.name;
    // Decoded text is compared only when the symbol carries UTF-8; for any other symbol the byte
    // comparison above is the whole check.
    if (pdf.UsesUtf8()) {
        EXPECT_EQ(QString::fromStdString(d.Text), c.text) << c.name;
    }
}

} // namespace

TEST(PDF417Scan, EveryCompactionReadsBack)
{
    // Case 9 has 60 bytes, ten whole groups of six. Case 10 has 61, which leaves one byte after
    // the groups.
    const TScanCase cases[] = {
        {"1 default digits", "12345678"},
        {"2 mixed text with all sub-modes", "PDF417 encoder: Hello, World! [a-z] {x|y} ~ 42%", CM::AutoCompaction},
        {"3 text with byte shifts",
         Latin1("Caf\xe9 cr\xe8me br\xfbl\xe9"
                "e"),
         CM::AutoCompaction},
        {"4 text, numeric and byte segments", Latin1("Order 12345678901234567 \x01\x02\x03\x04\x05\x06\x07 ok")},
        {"5 forced text over everything", Latin1("tab\there\nline\rCR \x80\x81 end"), CM::TextComp},
        {"6 forced numeric", "000123456789012345678901234567890123456789012345678901", CM::Numeric},
        {"7 forced numeric over letters", "12AB34", CM::Numeric},
        {"8 forced binary", "Binary mode text", CM::Binary},
        {"9 binary, whole groups", Latin1(AllBytes(60)), CM::Binary},
        {"10 binary, rest bytes", Latin1(AllBytes(61)), CM::AutoCompaction},
        {"11 punctuation runs", ";<>@[\\]_`~!\"|()?{}' ;;; a;b A;;B"},
        {"12 lower and upper runs", "aBc aBCD abcDEFghi XyZ"},
    };
    for (const TScanCase &c : cases)
        ExpectReadsBack(c);
}

TEST(PDF417Scan, EveryErrorLevelReadsBack)
{
    for (int level = 0; level <= 9; ++level) {
        // The zint comparison maps level n to PDF417ErrorCorrection(n + 1), so values 1 to 9 here
        // cover levels 0 to 8.
        TScanCase c{"level", "Error correction level check", CM::AutoCompaction, EC(level)};
        ExpectReadsBack(c);
    }
}

TEST(PDF417Scan, ColumnCountsReadBack)
{
    const QString text = QStringLiteral("Columns and rows: 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnop");
    // Column counts from 1 up to 30, each with 20 rows asked for.
    for (int columns : {1, 2, 5, 13, 22, 30}) {
        TScanCase c{"columns", text, CM::AutoCompaction, EC::AutoCorr, columns, 20};
        ExpectReadsBack(c);
    }
    // Fixed grids too small for the data grow; too large ones fall back to 928 codewords.
    TScanCase small{"grid too small", text, CM::AutoCompaction, EC::Level5, 2, 3};
    ExpectReadsBack(small);
    TScanCase large{"grid too large", text, CM::AutoCompaction, EC::AutoCorr, 30, 90};
    ExpectReadsBack(large);
}

TEST(PDF417Scan, LargestSymbolsReadBack)
{
    // Case 1 is 61 * 44 + 26 = 2710 nines. Case 4 fixes one column and leaves the rows at 0.
    const TScanCase cases[] = {
        {"1 numeric at 926 data codewords", QString(61 * 44 + 26, QLatin1Char('9'))},
        {"2 bytes at 926 data codewords", Latin1(AllBytes(1108))},
        {"3 level 8 grid", QStringLiteral("Level 8 everywhere"), CM::AutoCompaction, EC::Level8, 30, 90},
        {"4 tall narrow symbol", QString(400, QLatin1Char('x')), CM::AutoCompaction, EC::AutoCorr, 1, 0},
    };
    for (const TScanCase &c : cases)
        ExpectReadsBack(c);
}

TEST(PDF417Scan, ChineseTextReadsAsUtf8WithEci)
{
    const TScanCase cases[] = {
        {"1 Chinese only", QStringLiteral("条码打印软件")},
        {"2 Chinese with Latin and digits", QStringLiteral("标签 Label 1234567890123 ü")},
        {"3 forced text compaction", QStringLiteral("中文ABC"), CM::TextComp},
    };
    for (const TScanCase &c : cases) {
        TbcBarcodePDF417 pdf;
        pdf.SetCompactionMode(c.mode);
        pdf.SetText(c.text);
        // UsesUtf8 must already hold after SetText, before anything is rendered or decoded.
        EXPECT_TRUE(pdf.UsesUtf8()) << c.name;
        const TDecoded d = Decode(RenderModules(pdf));
        ASSERT_TRUE(d.Valid) << c.name;
        EXPECT_EQ(QString::fromStdString(d.Text), c.text) << c.name;
    }
}

TEST(PDF417Scan, DrawnAtEveryRotationReadsBack)
{
    TbcBarcodePDF417 pdf;
    pdf.SetShowText(false);
    // The text has one Chinese character, so it goes out as UTF-8 and the decoded text can be
    // compared with Text().
    pdf.SetText(QStringLiteral("Rotated PDF417 \u4e2d 0123456789012345"));
    for (int rotation : {0, 90, 180, 270}) {
        pdf.SetRotation(rotation);
        const QImage image = RenderDrawn(pdf);
        const bool quarter = rotation == 90 || rotation == 270;
        // The drawn image is 16 pixels wider than the symbol. At 90 and 270 degrees the symbol's
        // height lies across the image, so the width is compared with GetHeight instead of
        // GetWidth.
        EXPECT_EQ(image.width() - 16, quarter ? pdf.GetHeight() : pdf.GetWidth()) << rotation;
        const TDecoded d = Decode(image);
        ASSERT_TRUE(d.Valid) << rotation;
        EXPECT_EQ(QString::fromStdString(d.Text), pdf.Text()) << rotation;
    }
}
