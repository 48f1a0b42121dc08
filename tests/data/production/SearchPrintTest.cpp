// Search-and-print on the record table with a recording printer: which record a code finds,
// what prints, and what is left of the document afterwards.
#include <gtest/gtest.h>

#include "data/production/SearchPrint.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/DocumentTexts.h"
#include "engine/table/DmBar.h"
#include "tests/data/production/SearchTestSupport.h"
#include "tests/support/LanguageSupport.h"

namespace {

TEST(SearchCode, TypedTextAndSerialChunksAreTrimmedAlike)
{
    struct Case {
        const char *id;
        QString text;
        QString code;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",            QStringLiteral("abc123"),             QStringLiteral("abc123")},
        {"scanner CR LF",    QStringLiteral("abc123\r\n"),         QStringLiteral("abc123")},
        {"tabs and NULs",    QString::fromUtf8("\t\0abc 123 \0"_qba), QStringLiteral("abc 123")},
        {"not ASCII",        QStringLiteral("标签A\r\n"),          QStringLiteral("标签A")},
        {"only line ends",   QStringLiteral("\r\n\r\n"),           QString()},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(SearchCodeFromText(c.text), c.code) << c.id;
}

TEST(SearchField, PickerNamesResolveByTheirNumberInAnyLanguage)
{
    TRecordTable table;
    DefineRecordFields(table);
    const QStringList korean = {QStringLiteral("필드")};
    const QStringList portuguese = {QStringLiteral("Campo")};
    struct Case {
        const char *id;
        QString name;
        QStringList stems;
        int field;
    };
    // clang-format off
    const Case cases[] = {
        {"built-in stem",         QStringLiteral("字段2"),   {},         TdmBar::kField1 + 1},
        {"English stem",          QStringLiteral("Field20"), {},         TdmBar::kField1 + 19},
        {"field name as stored",  QStringLiteral("field3"),  {},         TdmBar::kField1 + 2},
        {"other fields too",      QStringLiteral("print_cnt"), {},       TdmBar::kPrintCnt},
        {"Korean stem",           QStringLiteral("필드3"),   korean,     TdmBar::kField1 + 2},
        {"Portuguese stem",       QStringLiteral("Campo12"), portuguese, TdmBar::kField1 + 11},
        {"stem not known",        QStringLiteral("필드3"),   portuguese, -1},
        {"beyond the picker",     QStringLiteral("Campo21"), portuguese, -1},
        {"no row zero",           QStringLiteral("Campo0"),  portuguese, -1},
        {"not the picker's form", QStringLiteral("Campo03"), portuguese, -1},
        {"stem alone",            QStringLiteral("Campo"),   portuguese, -1},
        {"empty name",            QString(),                 portuguese, -1},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(ResolveTableField(table, c.name, c.stems), c.field) << c.id;
}

// A document on a record table of its own whose label shows field1 of the record it prints.
class SearchPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        brxtest::AddKeyedRows(table,
                              {{"first", "X-1"}, {"second", "abc1234"}, {"third", "ABC123"}, {"fourth", "abc123"}});
        runs.AddText(doc, QStringLiteral("[#(Field1)#]"));
        set.TableIndex = 0;
        set.FieldName = QStringLiteral("字段2");
        search.SetPrintSystem(&runs.printers);
    }
    QStringList Search(const QString &code) { return brxtest::SearchedLabels(search, runs, code); }

    TRecordTable table;
    TLabelPrint doc;
    TLabelSearchSet set;
    TPrintRuns runs;
    TSearchPrint search{doc, set};
};

TEST_F(SearchPrint, TheFirstWholeValueMatchPrintsWhateverThePrintPosition)
{
    struct Case {
        const char *id;
        int printPos; // the document's own runs: 0 from the first record, 1 from the current
        QString code;
        QStringList printed;
        qsizetype current; // the record current afterwards, from 0
    };
    const QStringList none = {QStringLiteral("no match")};
    // clang-format off
    const Case cases[] = {
        {"other case, runs from the first", 0, QStringLiteral("abc123"),  {QStringLiteral("third")},  3},
        {"other case, runs from current",   1, QStringLiteral("abc123"),  {QStringLiteral("third")},  3},
        {"first of two equal values",       0, QStringLiteral("ABC123"),  {QStringLiteral("third")},  3},
        {"a longer value",                  0, QStringLiteral("ABC1234"), {QStringLiteral("second")}, 2},
        {"part of a value",                 0, QStringLiteral("abc"),     none,                       1},
        {"more than a value",               0, QStringLiteral("X-12"),    none,                       1},
        {"blank inside",                    0, QStringLiteral("X- 1"),    none,                       1},
    };
    // clang-format on
    for (const Case &c : cases) {
        table.MoveTo(1);
        doc.FDataPrintPos1 = c.printPos;
        EXPECT_EQ(Search(c.code), c.printed) << c.id;
        // A match moves on after its record, as every run does; no match moves nothing.
        EXPECT_EQ(table.RecNo(), c.current) << c.id;
        // The document keeps its own print position for its interactive runs.
        EXPECT_EQ(doc.FDataPrintPos1, c.printPos) << c.id;
    }
}

TEST_F(SearchPrint, TheLastRecordPrintsEachTimeItIsFound)
{
    // A match is a record picked: it prints even when a run ended on it, while a run of the
    // document's own that goes on after it has nothing left.
    brxtest::AddKeyedRows(table, {{"fifth", "Z-9"}});
    for (const int printPos : {1, 0}) {
        doc.FDataPrintPos1 = printPos;
        EXPECT_EQ(Search(QStringLiteral("Z-9")), QStringList({"fifth"})) << printPos;
        EXPECT_EQ(Search(QStringLiteral("Z-9")), QStringList({"fifth"})) << printPos;
    }
    doc.FDataPrintPos1 = 1;
    EXPECT_EQ(ErrorOf([&] { doc.Print(1, 1, false, runs.printers); }), TDocumentTexts::Current().sMsgAllRecordsPrinted);
}

TEST_F(SearchPrint, CopiesAndLayoutFollowTheSettings)
{
    set.RepeatCnt = 3;
    // One label a page: the printer makes the copies of the one label drawn.
    EXPECT_EQ(Search(QStringLiteral("x-1")), QStringList{QStringLiteral("first")});
    ASSERT_EQ(runs.printers.Jobs().size(), 1u);
    EXPECT_EQ(runs.printers.Jobs().back()->Copies, 3);

    // Two labels a page: the copies are labels of their own.
    doc.FColumnCount = 2;
    doc.FPaperWidth = TFixed::FromInt(62);
    EXPECT_EQ(Search(QStringLiteral("x-1")), QStringList(3, QStringLiteral("first")));
    EXPECT_EQ(runs.printers.Jobs().back()->Copies, 1);
}

TEST_F(SearchPrint, AFieldTheTableLacksIsAnErrorAndNothingPrints)
{
    table.MoveTo(2);
    struct Case {
        const char *id;
        int tableIndex;
        QString field;
        QString error;
    };
    // clang-format off
    const Case cases[] = {
        {"stem of a language not chosen", 0, QStringLiteral("Campo2"), QStringLiteral("字段Campo2不存在")},
        {"no field chosen",               0, QString(),                QStringLiteral("字段不存在")},
    };
    // clang-format on
    for (const Case &c : cases) {
        set.TableIndex = c.tableIndex;
        set.FieldName = c.field;
        runs.log.clear();
        EXPECT_EQ(ErrorOf([&] { search.SearchAndPrint(QStringLiteral("x-1")); }), c.error) << c.id;
        EXPECT_TRUE(runs.log.empty()) << c.id;
        EXPECT_EQ(table.RecNo(), 2) << c.id;
    }
    {
        // Words apart in a language that writes them apart.
        const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
        set.FieldName = QStringLiteral("Campo2");
        EXPECT_EQ(ErrorOf([&] { search.SearchAndPrint(QStringLiteral("x-1")); }),
                  QStringLiteral("Field Campo2 does not exist"));
    }
    // With the picker's stem of the language chosen, the same name finds field 2.
    search.SetFieldStems({QStringLiteral("Campo")});
    set.FieldName = QStringLiteral("Campo2");
    EXPECT_EQ(Search(QStringLiteral("x-1")), QStringList{QStringLiteral("first")});
}

TEST_F(SearchPrint, NoSourceBeyondTheTwoMatchesNothing)
{
    set.TableIndex = 2;
    EXPECT_EQ(Search(QStringLiteral("X-1")), QStringList{QStringLiteral("no match")});
    EXPECT_TRUE(runs.printers.Jobs().empty());
}

// A job the printer drops or the print system refuses printed nothing: the record found
// keeps its print count and stays current, to be printed when the printer is back.
TEST_F(SearchPrint, AJobNotPrintedCountsNothing)
{
    // No copies of its own: the three copies are three pages.
    brxtest::AddFailingPrinters(runs.printers, 100, false);
    set.RepeatCnt = 3;
    doc.FDataPrintPos1 = 0;
    for (const char *printer : {"Dropping", "Refusing"}) {
        doc.FIsDefPrinter = false;
        doc.FPrinterName = QString::fromLatin1(printer);
        table.MoveTo(0);
        EXPECT_EQ(ErrorOf([&] { search.SearchAndPrint(QStringLiteral("abc1234")); }),
                  brxtest::NotPrintedMessage(doc.FPrinterName))
            << printer;
        EXPECT_EQ(runs.printers.LastJob()->PrintedPages(), 0u) << printer;
        EXPECT_EQ(table.ValueAt(1, TdmBar::kPrintCnt).toInt(), 0) << printer;
        EXPECT_EQ(table.RecNo(), 1) << printer;
        EXPECT_EQ(doc.FDataPrintPos1, 0) << printer;
    }
    doc.FPrinterName = QStringLiteral("Office");
    EXPECT_EQ(Search(QStringLiteral("abc1234")), QStringList{QStringLiteral("second")});
    EXPECT_EQ(table.ValueAt(1, TdmBar::kPrintCnt).toInt(), 1);
}

TEST_F(SearchPrint, AFailedPrintStillGivesBackThePrintPosition)
{
    // A record printed before is refused when the document prints each record once.
    doc.FDataPrintOnce1 = 1;
    table.MoveTo(0);
    table.Edit();
    table.SetValue(QStringLiteral("print_cnt"), 1);
    table.Post();
    EXPECT_FALSE(ErrorOf([&] { search.SearchAndPrint(QStringLiteral("X-1")); }).isEmpty());
    EXPECT_EQ(doc.FDataPrintPos1, 0);
}

} // namespace
