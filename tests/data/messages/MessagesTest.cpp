// The messages a user reads: every key of every texts table in each delivered language file,
// with the same placeholders as its built-in text; the same failure raised under Chinese and
// under English reads in that language, also on another thread; any caught exception turns
// into the user's text.
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

#include "data/output/PictureTexts.h"
#include "data/serial/BatchGenTexts.h"
#include "data/server/PrintServerTexts.h"
#include "data/table/RecordImport.h"
#include "data/workbook/WorkbookReader.h"
#include "data/workbook/WorkbookTexts.h"
#include "engine/document/DocumentTexts.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "engine/table/RecordTable.h"
#include "engine/table/SqlReasonTexts.h"
#include "engine/table/TableTexts.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/DataRoot.h"
#include "platform/SystemReasonTexts.h"
#include "platform/print/PrintDeviceTexts.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Each text table whose keys must appear in every language file; a table not listed here is not
// checked.
std::vector<TTextSection> AllTextTables()
{
    return {TAppTexts::Keys(),         TPrintDeviceTexts::Keys(),  TGLang::Keys(),
            TEngineTexts::Keys(),      TTableTexts::Keys(),        TWorkbookTexts::Keys(),
            TPrintServerTexts::Keys(), TDocumentTexts::Keys(),     TBatchGenTexts::Keys(),
            TPictureTexts::Keys(),     TSystemReasonTexts::Keys(), TSqlReasonTexts::Keys()};
}

// The message `raise` throws; empty when it throws nothing.
QString MessageOf(const std::function<void()> &raise)
{
    // Only std::exception is caught, and ErrorMessage turns it into the user's text in the current
    // language.
    try {
        raise();
    } catch (const std::exception &e) {
        return ErrorMessage(e);
    }
    return {};
}

} // namespace

TEST(Messages, EveryKeyIsInEveryLanguageFileWithItsPlaceholders)
{
    // For each table, every key must be in each delivered language file with the same placeholders
    // as its built-in text.
    for (const TTextSection &table : AllTextTables())
        brxtest::ExpectEveryKeyInEveryLanguageFile(table);
}

TEST(Messages, TheSameFailureReadsInTheChosenLanguage)
{
    // notes.xls holds plain text, broken.xlsx starts with "PK" like a zip file but is not one, and
    // gone.txt is never created.
    const QString dir = brxtest::FreshDir(QStringLiteral("messages-lang"));
    const QString notBook = dir + QStringLiteral("/notes.xls");
    brxtest::WriteAll(notBook, "just some notes");
    const QString badZip = dir + QStringLiteral("/broken.xlsx");
    brxtest::WriteAll(badZip, "PK and then nothing a zip reader wants");
    const QString gone = dir + QStringLiteral("/gone.txt");
    // The table is defined and opened so that FieldIndex, Append and SetValue can run against it.
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    TRecordingPrintSystem printers;
    // Only one printer is installed, so opening any other name fails as not installed.
    printers.AddPrinter({QStringLiteral("Zebra"), {}, 203, true, true});

    const struct {
        const char *what;
        std::function<void()> raise;
        QString chinese;
        QString english;
    } cases[] = {
        {"a missing import file",
         [&] { ImportTextFile(gone, table, {QStringLiteral("field1")}, {QLatin1Char('\t')}, 0); },
         QStringLiteral("无法打开“%1”：文件或文件夹不存在").arg(gone),
         QStringLiteral("Cannot open \"%1\": the file or folder does not exist").arg(gone)},
        {"a file that is no workbook", [&] { OpenWorkbook(notBook); },
         QStringLiteral("“%1”不是 Excel 工作簿").arg(notBook),
         QStringLiteral("\"%1\" is not an Excel workbook").arg(notBook)},
        {"a damaged .xlsx workbook", [&] { OpenWorkbook(badZip); }, QStringLiteral("工作簿不是 zip 压缩文件"),
         QStringLiteral("The workbook is not a zip archive")},
        {"a printer that is not installed", [&] { printers.Open(QStringLiteral("Nowhere")); },
         QStringLiteral("打印机“Nowhere”未安装。"), QStringLiteral("The printer \"Nowhere\" is not installed.")},
        {"a field the record table lacks", [&] { table.FieldIndex(QStringLiteral("field21")); },
         QStringLiteral("字段“field21”不存在"), QStringLiteral("Field 'field21' not found")},
        {"a value that does not fit its field",
         [&] {
             // The cases run once per language pass. Cancelling before the rethrow leaves the
             // table out of its append, so the next pass starts from the same state.
             table.Append();
             try {
                 table.SetValue(TdmBar::kId, QStringLiteral("abc"));
             } catch (...) {
                 table.Cancel();
                 throw;
             }
         },
         QStringLiteral("“abc”不是该字段能接受的值"), QStringLiteral("'abc' is not a value this field accepts")},
        {"a damaged record table in a label file", [&] { LoadTableFromText(table, QStringLiteral("QUJD")); },
         QStringLiteral("打包的数据无法读取：压缩数据已损坏或不完整"),
         QStringLiteral("The packed data cannot be read: the compressed data is damaged or cut short")},
        {"a shared message", [&] { throw EAppError(CurrentLang().Msg(&TGLang::sMsgNoData)); },
         QStringLiteral("数据为空"), QStringLiteral("There is no data")},
        {"an exception that is no EAppError", [] { throw std::runtime_error("boom"); },
         QStringLiteral("程序出错：boom"), QStringLiteral("Unexpected error: boom")},
    };
    // Chinese, English and Chinese again: a text is looked up when it is raised, so a
    // language chosen after start-up takes effect at once.
    for (const char *file : {"chinese.txt", "english.txt", "chinese.txt"}) {
        // The case list is reused across all three passes, so each raise must leave the table and
        // the printers as it found them.
        const brxtest::TLanguageScope language{QLatin1String(file)};
        const bool english = QLatin1String(file) == QLatin1String("english.txt");
        for (const auto &c : cases)
            EXPECT_EQ(MessageOf(c.raise).toStdString(), (english ? c.english : c.chinese).toStdString())
                << c.what << " under " << file;
    }
    // Without any language object the built-in texts speak.
    EXPECT_EQ(MessageOf(cases[3].raise).toStdString(), cases[3].chinese.toStdString());
}

TEST(Messages, PrintServerThreadsReadTheChosenLanguage)
{
    // The scope outlives the worker, because join comes before the scope ends.
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    QString message;
    // The printer system is created inside the worker, so the failure is raised and translated on
    // that thread.
    std::thread worker([&message] {
        TRecordingPrintSystem printers;
        message = MessageOf([&printers] { printers.Open(QStringLiteral("Gone")); });
    });
    // Join comes before message is read, so the two threads never touch it at once.
    worker.join();
    EXPECT_EQ(message.toStdString(), "The printer \"Gone\" is not installed.");
}

TEST(Messages, AWorkbookImportReportsInTheChosenLanguageNamingTheUsersFile)
{
    // The import reads a private copy of the file; the report still names the file the
    // user chose, never the copy.
    const QString notBook = brxtest::FreshDir(QStringLiteral("messages-import")) + QStringLiteral("/notes.xls");
    // The file has an .xls name but plain text contents, so the workbook reader rejects it.
    brxtest::WriteAll(notBook, "just some notes");
    const struct {
        const char *file;
        QString caption, message;
    } cases[] = {
        {"chinese.txt", QStringLiteral("导入数据"), QStringLiteral("“%1”不是 Excel 工作簿0").arg(notBook)},
        {"english.txt", QStringLiteral("Import data"), QStringLiteral("\"%1\" is not an Excel workbook0").arg(notBook)},
    };
    for (const auto &c : cases) {
        const brxtest::TLanguageScope language{QLatin1String(c.file)};
        TRecordTable table;
        DefineRecordFields(table);
        table.Open();
        QString caption, message;
        // ReportError captures the caption and the text, which the test then checks instead of any
        // exception.
        TExcelImportHooks hooks;
        hooks.ReportError = [&](const QString &cap, const QString &text) {
            caption = cap;
            message = text;
        };
        ImportExcelFile(notBook, table, {QStringLiteral("field1")}, false, 0, 0, hooks);
        EXPECT_EQ(caption.toStdString(), c.caption.toStdString()) << c.file;
        EXPECT_EQ(message.toStdString(), c.message.toStdString()) << c.file;
    }
}

TEST(Messages, OtherThreadsRaiseWhileTheLanguageChanges)
{
    // The data root and gLang are both global, and the end of the test restores them.
    const QString saved = DataRoot();
    const QString root = brxtest::FreshDir(QStringLiteral("messages-switch"));
    // Only the two delivered language files are copied under root/Language, and SelectLanguage
    // reads them from there once the root is switched.
    for (const char *file : {"english.txt", "chinese.txt"})
        brxtest::WriteAll(root + QStringLiteral("/Language/") + QLatin1String(file),
                          brxtest::ReadAll(brxtest::DeliveredLanguageFile(QLatin1String(file))));
    SetDataRoot(root);
    TGLang lang;
    TGLang *previous = gLang;
    // Workers read gLang while the main thread switches its language.
    gLang = &lang;
    const QString english = QStringLiteral("The printer \"X\" is not installed.");
    const QString chinese = QStringLiteral("打印机“X”未安装。");
    std::atomic<bool> done{false};
    std::atomic<int> strange{0};
    std::vector<std::thread> workers;
    // Three workers each raise up to 2000 times and stop early once done is set.
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&] {
            TRecordingPrintSystem printers;
            for (int i = 0; i < 2000 && !done; ++i) {
                const QString message = MessageOf([&printers] { printers.Open(QStringLiteral("X")); });
                // Any message matching neither language, such as an empty or mixed text, counts as
                // strange.
                if (message != english && message != chinese)
                    ++strange;
            }
        });
    // The languages alternate; the last pass, i = 39, is odd, so Chinese is chosen last, as
    // checked below.
    for (int i = 0; i < 40; ++i)
        lang.SelectLanguage(QLatin1String(i % 2 ? "CHINESE" : "ENGLISH"));
    // Setting done ends the workers' loops early, so join does not wait for all 2000 raises.
    done = true;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(strange, 0);
    EXPECT_EQ(MessageOf([] { TRecordingPrintSystem().Open(QStringLiteral("X")); }).toStdString(),
              chinese.toStdString()); // the last choice
    // The global language object is restored before the local lang goes out of scope.
    gLang = previous;
    SetDataRoot(saved);
}
