// The print loop and the preview themselves with a text-file source: where a run starts in
// the file, how it steps, that every run reads the file again, and what a preview leaves
// behind.
#include <gtest/gtest.h>

#include "engine/foundation/GLang.h"
#include "tests/engine/document/print/PrintRunSupport.h"
#include "tests/support/TestSupport.h"

namespace {

struct TTextFileDoc {
    TTextFileDoc()
    {
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(30);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(20);
        doc.FLabelTxtData.FileName = brxtest::FreshDir(QStringLiteral("txtprint")) + QStringLiteral("/lines.txt");
        doc.FLabelTxtData.Delimeter = 2; // ";"
        Write({"L0;a", "L1;b", "L2;c", "L3;d", "L4;e"});
        runs.AddText(doc, QStringLiteral("[#T0T#][#T1T#]"));
    }
    void Write(const QStringList &lines)
    {
        brxtest::WriteAll(doc.FLabelTxtData.FileName, (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    }
    QStringList Print(int records, int copies = 1) { return runs.Print(doc, records, copies); }
    QStringList Preview(int records, qint64 page) { return runs.Preview(doc, records, page); }
    QString Shown() const { return doc.FItems.front()->TextValue(); }

    TLabelPrint doc;
    TPrintRuns runs;
};

} // namespace

TEST(TextFilePrint, BeginPosAndStepDecideTheLines)
{
    TTextFileDoc d;
    d.doc.FLabelTxtData.BeginPos = 1;
    EXPECT_EQ(d.Print(2), QStringList({"L0a", "L1b"}));
    EXPECT_EQ(d.doc.FLabelTxtData.CurPos, 2);
    EXPECT_EQ(d.Print(2, 2), QStringList({"L2c", "L2c", "L3d", "L3d"}));
    EXPECT_EQ(d.Print(9), QStringList({"L4e"})); // capped at what is left

    d.doc.FLabelTxtData.BeginPos = 0;
    EXPECT_EQ(d.Print(2), QStringList({"L0a", "L1b"}));
    EXPECT_EQ(d.Print(2), QStringList({"L0a", "L1b"}));

    // The position the text-file dialog sets.
    d.doc.FLabelTxtData.BeginPos = 1;
    d.doc.FLabelTxtData.CurPos = 3;
    EXPECT_EQ(d.Print(9), QStringList({"L3d", "L4e"}));

    // A step of 0 prints the current line on every label.
    d.doc.FLabelTxtData.RecStep = 0;
    d.doc.FLabelTxtData.CurPos = 1;
    EXPECT_EQ(d.Print(3), QStringList({"L1b", "L1b", "L1b"}));
    EXPECT_EQ(d.doc.FLabelTxtData.CurPos, 1);

    // Every run reads the file again.
    d.Write({"N0;x", "N1;y", "N2;z"});
    d.doc.FLabelTxtData.RecStep = 1;
    EXPECT_EQ(d.Print(9), QStringList({"N1y", "N2z"}));
}

TEST(TextFilePrint, PreviewShowsItsPageAndPutsTheLineBack)
{
    TTextFileDoc d;
    d.doc.FLabelTxtData.BeginPos = 1;
    EXPECT_EQ(d.Print(2), QStringList({"L0a", "L1b"}));
    ASSERT_EQ(d.Shown(), QStringLiteral("L2c"));

    EXPECT_EQ(d.Preview(3, 1), QStringList({"L3d"}));
    EXPECT_EQ(d.Preview(9, 2), QStringList({"L4e"}));
    EXPECT_EQ(d.Preview(9, 3), QStringList()); // past the capped run
    EXPECT_EQ(d.doc.FLabelTxtData.CurPos, 2);
    EXPECT_EQ(d.Shown(), QStringLiteral("L2c"));

    d.doc.FLabelTxtData.BeginPos = 0;
    EXPECT_EQ(d.Preview(3, 1), QStringList({"L1b"}));
    EXPECT_EQ(d.doc.FLabelTxtData.CurPos, 2);

    // A preview that fails on its page puts the line back as well.
    d.Write({"L0;a", "L1;b", "L2;c", "bad", "L4;e"});
    d.doc.FLabelTxtData.BeginPos = 1;
    EXPECT_THROW(d.Preview(3, 1), EAppError);
    EXPECT_EQ(d.doc.FLabelTxtData.CurPos, 2);
    EXPECT_EQ(d.Shown(), QStringLiteral("L2c"));
    EXPECT_EQ(d.Print(1), QStringList({"L2c"}));
}

TEST(TextFilePrint, GoingOnAfterTheLastLineStartsAfterIt)
{
    TTextFileDoc d;
    d.doc.FLabelTxtData.BeginPos = 1;
    d.doc.FLabelTxtData.CurPos = 3;
    const auto print = [&d](int records) {
        const QString error = ErrorOf([&] { d.Print(records); });
        return error.isEmpty() ? d.runs.Labels().join(' ') : QStringLiteral("refused");
    };
    EXPECT_EQ(print(9), QStringLiteral("L3d L4e"));
    EXPECT_EQ(ErrorOf([&] { d.Print(1); }), CurrentLang().sMsgTextFilePrintComplete);
    EXPECT_EQ(ErrorOf([&] { d.Preview(1, 0); }), CurrentLang().sMsgTextFilePrintComplete);

    // Lines written to the file since are what the next run prints.
    d.Write({"L0;a", "L1;b", "L2;c", "L3;d", "L4;e", "L5;f"});
    EXPECT_EQ(print(9), QStringLiteral("L5f"));
    EXPECT_EQ(print(9), QStringLiteral("refused"));

    // From the first line, and then on from where that run stopped.
    d.doc.FLabelTxtData.BeginPos = 0;
    EXPECT_EQ(print(2), QStringLiteral("L0a L1b"));
    d.doc.FLabelTxtData.BeginPos = 1;
    EXPECT_EQ(print(1), QStringLiteral("L2c"));
}

// A line stored in the label file (or left by a run) that lies at or past the end of the file
// as it reads now: the file has been printed to its end, which is what a run says, not that
// there is no data.
TEST(TextFilePrint, AStoredLinePastTheEndSaysTheFileIsPrinted)
{
    const struct {
        const char *id;
        int curPos;
        QStringList lines;
    } cases[] = {
        {"the line after the last", 5, {"L0;a", "L1;b", "L2;c", "L3;d", "L4;e"}},
        {"far past the end", 40, {"L0;a", "L1;b", "L2;c", "L3;d", "L4;e"}},
        {"a file that lost lines since", 3, {"L0;a", "L1;b"}},
    };
    for (const auto &c : cases) {
        TTextFileDoc d;
        d.Write(c.lines);
        d.doc.FLabelTxtData.BeginPos = 1;
        d.doc.FLabelTxtData.CurPos = c.curPos;
        const std::string printed = CurrentLang().sMsgTextFilePrintComplete.toStdString();
        EXPECT_EQ(ErrorOf([&] { d.Print(1); }).toStdString(), printed) << c.id;
        EXPECT_EQ(ErrorOf([&] { d.Preview(1, 0); }).toStdString(), printed) << c.id;
        EXPECT_EQ(d.doc.FLabelTxtData.CurPos, c.curPos) << c.id;
    }
}
