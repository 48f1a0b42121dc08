// Module-for-module comparison with libzint where both choose the same codewords: texts
// whose compaction has one sensible form, the same columns, rows and level. zint never
// raises the level into spare room, so each grid here leaves fewer pads than the level's
// error-correction codewords.
//
// Deliberate differences, not compared: zint picks compaction modes by a cost search
// (ours follows the fixed segment rules, e.g. digit runs under 13 stay text), finds the
// rows from the columns without our aspect-ratio formula, and keeps the asked level
// where ours fills spare room with a higher one.
#include "PDF417Checkers.h"

#include <gtest/gtest.h>

using namespace pdf417test;

namespace {

struct TZintCase {
    const char *name;
    QByteArray data;
    int level;
    int columns;
};

QByteArray HighBytes(int count)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b.append(char(0x80 + (i * 53) % 128));
    return b;
}

} // namespace

TEST(PDF417Zint, SameModulesAsZint)
{
    const TZintCase cases[] = {
        {"1 capitals", "PDF417 ENCODER", 2, 3},
        {"2 the standard's example", "PDF417", 1, 1},
        {"3 long numeric", "1234567890123456789012345678901234567890123456789012345", 3, 4},
        {"4 byte groups", HighBytes(36), 4, 6},
        {"5 bytes with a rest", HighBytes(41), 5, 10},
        {"6 level 0", "ABCDEFGHIJ", 0, 2},
        {"7 level 8", "LEVEL EIGHT", 8, 20},
        {"8 thirty columns", QByteArray(300, 'Q'), 3, 30},
    };
    for (const TZintCase &c : cases) {
        const TZintSymbol z = ZintPDF417(c.data, c.level, c.columns, 0);
        ASSERT_TRUE(z.Ok) << c.name << ": " << z.Error;
        TbcBarcodePDF417 pdf;
        pdf.SetErrorCorrection(PDF417ErrorCorrection(c.level + 1));
        pdf.SetColumns(c.columns);
        pdf.SetRows(int(z.Rows.size()));
        pdf.SetText(QString::fromLatin1(c.data));
        ASSERT_EQ(pdf.ErrorLevel(), c.level) << c.name << ": the grid leaves room for a higher level";
        EXPECT_EQ(ModuleRows(pdf), z.Rows) << c.name;
    }
}
