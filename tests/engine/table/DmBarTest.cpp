/*
 * Tests TdmBar's start-up against a data root moved to a fresh folder, the coalescing of its
 * LabelRefreshText signal, and the display labels of its record table's fields under the chosen
 * language. Each test that touches files moves the data root with TRootSwap, which puts it back
 * when it leaves scope. Tests that replace gLang restore it by hand.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "engine/foundation/GLang.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Points the data root at a folder from brxtest::FreshDir for one scope and restores the previous
// root in the destructor. saved is declared first, so it reads the old root before root is made
// and set.
struct TRootSwap {
    explicit TRootSwap(const QString &name) : saved(DataRoot()), root(brxtest::FreshDir(name)) { SetDataRoot(root); }
    ~TRootSwap() { SetDataRoot(saved); }
    QString saved;
    QString root;
};

} // namespace

TEST(DataModule, FirstStartCreatesTheLocalDatabaseAndOpensTheTable)
{
    TRootSwap root(QStringLiteral("dm-first"));
    ASSERT_FALSE(QFileInfo::exists(root.root + QStringLiteral("/quib.db3")));
    TdmBar dm;
    int refreshes = 0;
    // Counts refresh signals. The processEvents below lets any queued one arrive before the count
    // is checked.
    QObject::connect(&dm, &TdmBar::LabelRefreshText, [&] { ++refreshes; });
    dm.DataModuleCreate();
    EXPECT_TRUE(QFileInfo::exists(root.root + QStringLiteral("/quib.db3")));
    EXPECT_TRUE(dm.connLite.isOpen());
    EXPECT_TRUE(dm.qrData.Active());
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 0); // the empty table opened without a word
}

TEST(DataModule, ADatabaseThatCannotBeOpenedStillLeavesTheTableOpen)
{
    TRootSwap root(QStringLiteral("dm-bad"));
    QDir().mkpath(root.root + QStringLiteral("/quib.db3")); // a folder where the file should be
    TdmBar dm;
    // A folder named like the database makes opening fail. DataModuleCreate throws EAppError, yet
    // the record table is already active.
    EXPECT_THROW(dm.DataModuleCreate(), EAppError);
    EXPECT_TRUE(dm.qrData.Active());
}

TEST(DataModule, RefreshesAreCoalescedUntilTheEventLoopIsIdle)
{
    TdmBar dm;
    dm.qrData.Open();
    int refreshes = 0;
    QObject::connect(&dm, &TdmBar::LabelRefreshText, [&] { ++refreshes; });
    // A hundred thousand posts and a full scan send no signal before the event loop runs, and
    // exactly one after it.
    for (int i = 0; i < 100000; ++i) {
        dm.qrData.Append();
        dm.qrData.SetInteger(TdmBar::kId, i);
        dm.qrData.Post();
    }
    for (dm.qrData.First(); !dm.qrData.Eof(); dm.qrData.Next()) {
    }
    EXPECT_EQ(refreshes, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);

    // One move from the first to the second record: one refresh.
    dm.qrData.First();
    // Drains the refresh queued by First, so only the move to the second record is counted. The
    // second processEvents shows that no late extra refresh follows.
    QCoreApplication::processEvents();
    refreshes = 0;
    dm.qrData.Next();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
}

TEST(DataModule, DisplayLabelsFollowTheLanguageSection)
{
    TRootSwap root(QStringLiteral("dm-lang"));
    {
        TdmBar dm;
        // With no language file loaded the labels are the built-in ones. kField1 + 19 is the
        // twentieth text field.
        EXPECT_EQ(dm.qrData.FieldDef(TdmBar::kId).DisplayLabel, QStringLiteral("序号"));
        EXPECT_EQ(dm.qrData.FieldDef(TdmBar::kField1 + 19).DisplayLabel, QStringLiteral("字段20"));
        EXPECT_EQ(dm.qrData.FieldDef(TdmBar::kPrintTime).DisplayLabel, QStringLiteral("打印时间"));
    }
    brxtest::WriteAll(root.root + QStringLiteral("/Language/english.txt"),
                      "<Lang><DmBar><Field>Column</Field><PrintCnt>Printed</PrintCnt></DmBar></Lang>");
    TGLang lang;
    lang.SelectLanguage(QStringLiteral("ENGLISH"));
    TGLang *saved = gLang;
    // gLang is swapped only around construction and UpdateMsg, so the checks below read labels
    // already stored in the field definitions.
    gLang = &lang;
    TdmBar dm;
    dm.UpdateMsg();
    gLang = saved;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dm.qrData.FieldDef(TdmBar::kField1 + i).DisplayLabel, QStringLiteral("Column%1").arg(i + 1));
    EXPECT_EQ(dm.qrData.FieldDef(TdmBar::kPrintCnt).DisplayLabel, QStringLiteral("Printed"));
    EXPECT_EQ(dm.qrData.FieldDef(TdmBar::kId).DisplayLabel, QStringLiteral("序号")); // key missing: built-in
}

TEST(DataModule, CaptionsFollowEveryLaterChoiceOfALanguage)
{
    TRootSwap root(QStringLiteral("dm-relang"));
    for (const char *file : {"english.txt", "Korean.txt", "chinese.txt"})
        brxtest::WriteAll(root.root + QStringLiteral("/Language/") + QLatin1String(file),
                          brxtest::ReadAll(brxtest::DeliveredLanguageFile(QLatin1String(file))));
    TGLang lang;
    TGLang *saved = gLang;
    gLang = &lang;
    // dm's labels are checked after each SelectLanguage without UpdateMsg, so they must follow the
    // choice on their own. copy is built after the choice.
    TdmBar dm; // made before any language is chosen, as at start-up; never told to update
    const struct {
        const char *language;
        const char *id, *field20, *printCnt, *printTime;
    } steps[] = {
        {"ENGLISH", "No.", "Field20", "Print count", "Print time"},
        {"KOREAN", "번호", "필드20", "인쇄 횟수", "인쇄 시간"},
        {"CHINESE", "序号", "字段20", "打印次数", "打印时间"},
    };
    for (const auto &s : steps) {
        lang.SelectLanguage(QLatin1String(s.language));
        TRecordTable copy; // a print server's private copy takes the language of its moment
        DefineRecordFields(copy);
        for (const TRecordTable *table : std::initializer_list<const TRecordTable *>{&dm.qrData, &copy}) {
            EXPECT_EQ(table->FieldDef(TdmBar::kId).DisplayLabel.toStdString(), s.id) << s.language;
            EXPECT_EQ(table->FieldDef(TdmBar::kField1 + 19).DisplayLabel.toStdString(), s.field20) << s.language;
            EXPECT_EQ(table->FieldDef(TdmBar::kPrintCnt).DisplayLabel.toStdString(), s.printCnt) << s.language;
            EXPECT_EQ(table->FieldDef(TdmBar::kPrintTime).DisplayLabel.toStdString(), s.printTime) << s.language;
        }
    }
    gLang = saved;
}
