// The serial-number definition: stepping with skip-4 and the end actions, the end test, the
// records a run may still print, and the definition's file layout.
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

#include "engine/binding/LabelSN.h"
#include "platform/AppError.h"
#include "tests/support/QtPrinters.h"

namespace {

const QString kU64Max = QStringLiteral("18446744073709551615");

TLabelSN Definition(const QString &cur, int step, const QString &last, int action = 0, bool skip4 = false,
                    const QString &first = QStringLiteral("1"))
{
    TLabelSN sn(QStringLiteral("SN"));
    sn.ValueCur = cur;
    sn.ValueStep = step;
    sn.ValueLast = last;
    sn.ActionEnd = action;
    sn.LastJump4 = skip4;
    sn.ValueFirst = first;
    return sn;
}

// What a print run of `records` records prints: nothing when the definition has no record
// left, else one value per record until a step ends the run.
QStringList PrintRun(TLabelSN &sn, int records)
{
    QStringList printed;
    if (sn.RecordsLeft() == 0)
        return printed;
    for (int i = 0; i < records; ++i) {
        printed << sn.ValueCur;
        if (sn.NextValue(1))
            break;
    }
    return printed;
}

QByteArray Saved(const TLabelSN &sn)
{
    TXmlDocument doc(QStringLiteral("TLabelSN"));
    sn.Save2Node(doc.Root());
    return doc.SaveToBytes();
}

} // namespace

TEST(SerialDefinition, NextValueSteps)
{
    const struct {
        int no;
        TLabelSN sn;
        qint64 n;
        QString expected;
        bool ended;
    } cases[] = {
        {1, Definition("3", 1, "999", 0, true), 1, "5", false},
        {2, Definition("4", 10, "999", 0, true), 1, "24", false}, // 14 ends in 4, 24 again and stays
        {3, Definition("2", 1, "999", 0, true), 2, "5", false},   // 3 then 5: a jump never lands on 4
        {4, Definition("007", 1, "999"), 0, "007", false},        // no step, not even rewritten
        {5, Definition("9", 1, "999"), 1, "10", false},
        {6, Definition("1", -1, ""), 1, "", false},
        {7, Definition("1", 1, "99999999999999999999999", 0), 1, "<error>", false},
        {8, Definition("1", 0, "999"), 5, "1", false},
        // End action 0: the step past the last value ends the run, the last value printed.
        {9, Definition("2", 1, "3"), 1, "3", false},
        {10, Definition("3", 1, "3"), 1, "4", true},
        {11, Definition("1", 1, "3"), 10, "4", true},
        {12, Definition("5", 1, "3"), 1, "5", true}, // already past: stays
        {13, Definition("5", -1, "5"), 1, "4", true},
        {14, Definition("9", -4, "0"), 9, "1", true}, // 9, 5, 1, then -3 is no value
        {15, Definition("", -1, ""), 1, "", true},
        {16, Definition(kU64Max, 1, kU64Max), 1, kU64Max, true},
        {17, Definition("1", 1, kU64Max), 1000000000000000000LL, "1000000000000000001", false},
        {18, Definition("", 1, kU64Max), 5, "5", false},
        {19, Definition("18446744073709551613", 2, kU64Max, 0, true), 1, kU64Max, false},
        {20, Definition("18446744073709551612", 2, kU64Max, 0, true), 1, "18446744073709551612",
         true}, // skip past 2^64
        // Any other end action starts again from the first value.
        {21, Definition("3", 1, "3", 1), 1, "1", false},
        {22, Definition("3", 1, "3", 1), 5, "2", false},                     // 1 2 3 1 2
        {23, Definition("6", 1, "6", 1, true), 1000000000000LL, "6", false}, // rounds of 1 2 3 5 6
        {24, Definition("5", -2, "1", 1, false, "9"), 3, "9", false},        // 3, 1, then below 0: again from 9
        {25, Definition(kU64Max, 1, kU64Max, 1), 1, "1", false},
        {26, Definition("7", 1, "3", 1, false, "5"), 3, "5", false}, // first past last: stays at first
    };
    for (const auto &c : cases) {
        TLabelSN sn = c.sn;
        try {
            EXPECT_EQ(sn.NextValue(c.n), c.ended) << "case " << c.no;
            EXPECT_EQ(sn.ValueCur, c.expected) << "case " << c.no;
        } catch (const EAppError &e) {
            EXPECT_EQ(c.expected, "<error>") << "case " << c.no << ": " << e.what();
            EXPECT_EQ(e.Message(), SNMsgOutOfRange());
            EXPECT_EQ(sn.ValueCur, c.sn.ValueCur);
        }
    }
}

// A preview jumps ahead by many records at once, a print run steps one record at a time;
// both must give the same values and stop at the same place.
TEST(SerialDefinition, JumpEqualsSingleSteps)
{
    std::mt19937 rng(1234);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 20000; ++i) {
        TLabelSN jump = Definition(QString::number(pick(0, 60)), pick(-4, 4), QString::number(pick(0, 60)), pick(0, 1),
                                   pick(0, 1) == 1, QString::number(pick(0, 60)));
        if (pick(0, 3) == 0) {
            jump.Style = 4;
            jump.CharsUsed = QStringLiteral("0134");
            jump.ValueCur = SNValueToStr(pick(0, 60), jump.CharsUsed);
            jump.ValueLast = SNValueToStr(pick(0, 60), jump.CharsUsed);
            jump.ValueFirst = SNValueToStr(pick(0, 60), jump.CharsUsed);
        }
        TLabelSN single = jump;
        const int n = pick(0, 40);
        const bool jumpEnded = jump.NextValue(n);
        bool singleEnded = false;
        for (int k = 0; k < n && !singleEnded; ++k)
            singleEnded = single.NextValue(1);
        ASSERT_EQ(jump.ValueCur, single.ValueCur) << "round " << i << " n " << n;
        ASSERT_EQ(jumpEnded, singleEnded) << "round " << i;
    }
}

TEST(SerialDefinition, BadValuesRaiseAndKeepTheDefinition)
{
    const struct {
        int no;
        TLabelSN sn;
        QString error;
    } cases[] = {
        {1, Definition("1Z", 1, "999"), SNMsgIllegalChar()},
        {2, Definition("1", 1, "9x9"), SNMsgIllegalChar()},
        {3, Definition("1", 1, "9", 1, false, "?"), SNMsgIllegalChar()}, // the reset needs the first value
        {4, Definition("1", 1, "9", 0, false, "?"), QString()},          // ... and nothing else does
    };
    for (const auto &c : cases) {
        for (int op = 0; op < 3; ++op) {
            TLabelSN sn = c.sn;
            QString error;
            try {
                op == 0 ? (void)sn.NextValue(1) : op == 1 ? (void)sn.IsEnd() : (void)sn.RecordsLeft();
            } catch (const EAppError &e) {
                error = e.Message();
            }
            if (op == 0 || c.no < 3) {
                EXPECT_EQ(error, c.error) << "case " << c.no << " op " << op;
            }
            EXPECT_EQ(sn.ValueCur, error.isEmpty() && op == 0 ? QStringLiteral("2") : c.sn.ValueCur)
                << "case " << c.no << " op " << op;
        }
    }
    TLabelSN custom = Definition("1", 1, "9");
    custom.Style = 4;
    EXPECT_THROW(custom.NextValue(1), EAppError); // an empty custom alphabet
    custom.CharsUsed = QStringLiteral("11");
    EXPECT_THROW(custom.IsEnd(), EAppError);
}

TEST(SerialDefinition, EndTestAndRecordsLeft)
{
    const quint64 all = std::numeric_limits<quint64>::max();
    const struct {
        int no;
        TLabelSN sn;
        int snLen;
        bool isEnd;
        quint64 records;
    } cases[] = {
        {1, Definition("999", 1, "999"), 5, false, 1}, // the last value is still to print
        {2, Definition("1000", 1, "999"), 5, true, 0},
        {3, Definition("5000", 1, "999", 1), 5, false, all},
        {4, Definition("5", -1, "5"), 5, false, 1},
        {5, Definition("4", -1, "5"), 5, true, 0},
        {6, Definition("6", -1, "5"), 5, false, 2},
        // A step of 0 (only a hand-edited file holds one) ends at or below the last value,
        // as a step downwards does; either way a run prints its one value and stops.
        {7, Definition("7", 0, "5"), 5, false, 1},
        {15, Definition("5", 0, "5"), 5, true, 1},
        {16, Definition("3", 0, "5"), 5, true, 1},
        {17, Definition("5", 0, "5", 1), 5, false, all}, // starting again never ends
        {8, Definition("990", 5, "999"), 3, false, 2},   // 990 and 995
        {9, Definition("99998", 1, "99999"), 5, false, 2},
        {10, Definition("1", 1, "99999"), 3, false, 999}, // the width caps before the last value
        {11, Definition("1000", 1, "99999"), 3, false, 0},
        {12, Definition("9", -3, ""), 5, false, 4}, // 9 6 3 0
        {13, Definition("1", 1, kU64Max), 25, false, all},
        {14, Definition("", 1, kU64Max), 25, false, all},
    };
    for (const auto &c : cases) {
        TLabelSN sn = c.sn;
        sn.SNLen = c.snLen;
        EXPECT_EQ(sn.IsEnd(), c.isEnd) << "case " << c.no;
        EXPECT_EQ(sn.RecordsLeft(), c.records) << "case " << c.no;
    }
    TLabelSN wide = Definition("1", 1, "ZZZZZZZ");
    wide.Style = 2;
    wide.SNLen = 7;
    EXPECT_GT(wide.RecordsLeft(), quint64(4294967295U));
}

TEST(SerialDefinition, RecordsLeftWithSkip4AreTheValuesARunPrints)
{
    // Counted against a walk of NextValue: every value up to the last one that also fits in
    // SNLen characters (counting down: down to the last one).
    const struct {
        TLabelSN sn;
        int snLen;
        int style;
        quint64 records;
    } cases[] = {
        {Definition("992", 1, "99999", 0, true), 3, 0, 7}, // 992 993 995 ... 999
        {Definition("1", 1, "99999", 0, true), 5, 0, 89999}, {Definition("5", 3, "5000", 0, true), 4, 0, 1499},
        {Definition("4", 10, "9999", 0, true), 4, 0, 500}, // 4 24 44 ...: one value in two
        {Definition("7", 7, "99999", 0, true), 5, 0, 12856}, {Definition("9000", -3, "1", 0, true), 4, 0, 2700},
        {Definition("1", 1, "FFFF", 0, true), 3, 1, 3839}, // to FFF, without the 256 ending in 4
    };
    for (const auto &c : cases) {
        TLabelSN sn = c.sn;
        sn.SNLen = c.snLen;
        sn.Style = c.style;
        const int base = c.style == 1 ? 16 : 10;
        const qint64 last = sn.ValueLast.toLongLong(nullptr, base);
        TLabelSN walk = sn;
        quint64 walked = 0;
        for (;;) {
            const qint64 v = walk.ValueCur.toLongLong(nullptr, base);
            if (sn.ValueStep > 0 ? v > last || walk.ValueCur.size() > c.snLen : v < last)
                break;
            ++walked;
            if (walk.NextValue(1) && walk.ValueCur.toLongLong(nullptr, base) == v)
                break; // no step left
        }
        EXPECT_EQ(walked, c.records) << sn.ValueCur.toStdString() << " step " << sn.ValueStep;
        EXPECT_EQ(sn.RecordsLeft(), c.records) << sn.ValueCur.toStdString() << " step " << sn.ValueStep;
    }
}

TEST(SerialDefinition, EndActionsInPrintRuns)
{
    TLabelSN stop = Definition("1", 1, "3");
    EXPECT_EQ(PrintRun(stop, 10), QStringList({"1", "2", "3"}));
    EXPECT_EQ(stop.ValueCur, "4");
    EXPECT_EQ(PrintRun(stop, 10), QStringList()); // nothing left: the run is refused

    TLabelSN reset = Definition("2", 1, "3", 1);
    EXPECT_EQ(PrintRun(reset, 6), QStringList({"2", "3", "1", "2", "3", "1"}));

    TLabelSN down = Definition("", -1, "");
    EXPECT_EQ(PrintRun(down, 3), QStringList({""})); // never a wrapped value
    EXPECT_EQ(down.ValueCur, "");

    // A preview puts the values back afterwards.
    TLabelSN preview = Definition("10", 2, "99");
    preview.SaveCur();
    preview.NextValue(7);
    EXPECT_EQ(preview.ValueCur, "24");
    preview.LoadCur();
    EXPECT_EQ(preview.ValueCur, "10");
}

TEST(SerialDefinition, WrittenLayout)
{
    TLabelSN sn(QStringLiteral("批号"));
    sn.Prefix = QStringLiteral("A-");
    sn.SNLen = 6;
    sn.ValueStep = -2;
    sn.ValueLast = QStringLiteral("0");
    sn.ValueCur = QStringLiteral("1Z");
    sn.ActionEnd = 1;
    sn.LastJump4 = true;
    sn.Style = 2;
    sn.NextValue(0); // a built-in style writes its alphabet into CharsUsed
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<TLabelSN>\r\n"
                                "\t<Name>\xe6\x89\xb9\xe5\x8f\xb7</Name>\r\n"
                                "\t<Prefix>A-</Prefix>\r\n"
                                "\t<Suffix/>\r\n"
                                "\t<SNLen>6</SNLen>\r\n"
                                "\t<ValueFirst>1</ValueFirst>\r\n"
                                "\t<ValueStep>-2</ValueStep>\r\n"
                                "\t<ValueLast>0</ValueLast>\r\n"
                                "\t<ValueCur>1Z</ValueCur>\r\n"
                                "\t<ActionEnd>1</ActionEnd>\r\n"
                                "\t<LastJump4>1</LastJump4>\r\n"
                                "\t<Style>2</Style>\r\n"
                                "\t<CharsUsed>0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ</CharsUsed>\r\n"
                                "</TLabelSN>\r\n";
    EXPECT_EQ(Saved(sn), expected);

    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromBytes(expected));
    TLabelSN back;
    back.Load4Node(doc.Root());
    EXPECT_EQ(Saved(back), expected);
    EXPECT_EQ(back.ValueCur_o, "");
}

TEST(SerialDefinition, ReadDefaults)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromBytes("<TLabelSN><SNLEN>x</SNLEN><ValueStep>0x10</ValueStep>"
                                  "<LastJump4>true</LastJump4><Style> 3 </Style><ValueLast/></TLabelSN>"));
    TLabelSN sn(QStringLiteral("old"));
    sn.Prefix = sn.Suffix = sn.CharsUsed = QStringLiteral("junk");
    sn.ValueFirst = sn.ValueCur = QStringLiteral("77");
    sn.ActionEnd = 3;
    sn.Load4Node(doc.Root());
    EXPECT_EQ(sn.Name, "");
    EXPECT_EQ(sn.Prefix, "");
    EXPECT_EQ(sn.Suffix, "");
    EXPECT_EQ(sn.SNLen, 5);      // not a whole number
    EXPECT_EQ(sn.ValueStep, 16); // the program's whole-number rule
    EXPECT_EQ(sn.ValueFirst, "1");
    EXPECT_EQ(sn.ValueLast, ""); // present but empty is not missing
    EXPECT_EQ(sn.ValueCur, "1");
    EXPECT_EQ(sn.ActionEnd, 0);
    EXPECT_FALSE(sn.LastJump4); // only "1" is on
    EXPECT_EQ(sn.Style, 3);
    EXPECT_EQ(sn.CharsUsed, "");

    const TLabelSN fresh(QStringLiteral("n"));
    EXPECT_EQ(fresh.SNLen, 5);
    EXPECT_EQ(fresh.ValueLast, "999");
    EXPECT_EQ(fresh.IsUsed, 0);
}
