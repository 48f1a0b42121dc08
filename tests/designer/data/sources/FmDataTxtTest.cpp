// The text-file data source dialog: the position shown from 1, the preview by separator and
// encoding, what Get data writes even before a Cancel, and opening a file.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/data/sources/FmDataTxt.h"
#include "designer/data/sources/FmDataTxtTexts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Accepts every dialog, and hands the file picker whatever path a test sets in file (empty until
// set).
struct TOpenAnswer : TDialogRunner {
    QString file;
    int Exec(QDialog &) override { return QDialog::Accepted; }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// Each name gets a fresh directory. The QFile closes when the function returns, so the bytes are
// on disk before the path is used.
QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = brxtest::FreshDir(QStringLiteral("datatxt-") + name) + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Skips column 0, which holds the row number, and skips empty cells, so a short row gives only its
// own values.
QStringList PreviewRow(const TFmDataTxt &dialog, int row)
{
    QStringList cells;
    for (int column = 1; column < dialog.gridPreview->columnCount(); ++column) {
        const QTableWidgetItem *item = dialog.gridPreview->item(row, column);
        if (item != nullptr && !item->text().isEmpty())
            cells << item->text();
    }
    return cells;
}

TEST(FmDataTxt, PreviewBySeparatorAndEncoding)
{
    QByteArray wide = "v1";
    for (int i = 2; i <= 25; ++i)
        wide += ";v" + QByteArray::number(i);
    QStringList first20;
    for (int i = 1; i <= 20; ++i)
        first20 << QStringLiteral("v%1").arg(i);
    const struct {
        const char *id;
        QByteArray bytes;
        // The separator is an index into the dialog's list: 0 is a comma, 2 a semicolon and 3 a
        // bar, as these cases show.
        int delimeter;
        QStringList firstRow;
        int rows;
    } cases[] = {
        {"comma, pieces trimmed, blank lines listed", "a, b ,c\n\n  \nd\n", 0, {"a", "b", "c"}, 4},
        {"25 values keep the first 20", wide + "\n", 2, first20, 1},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xE4\xB8\xAD|x\n", 3, {QString::fromUtf8("中"), "x"}, 1},
        {"a separator beyond the list counts as a comma", "p,q\tr\n", 9, {"p", "q\tr"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelTxtData record;
        record.FileName = WriteFile(QStringLiteral("p.txt"), c.bytes);
        record.Delimeter = c.delimeter;
        TFmDataTxt dialog;
        dialog.SetData(record, nullptr);
        EXPECT_EQ(dialog.gridPreview->rowCount(), c.rows);
        EXPECT_EQ(PreviewRow(dialog, 0), c.firstRow);
        // The number in column 0 starts at 1.
        EXPECT_EQ(dialog.gridPreview->item(0, 0)->text(), QStringLiteral("1"));
    }
}

// Row n of the preview is the line a run prints at the current position n: the dialog lists
// every line the run reads, blank ones and lines of spaces included, whatever ends the lines.
TEST(FmDataTxt, RowsAreTheLinesARunPrints)
{
    const struct {
        const char *id;
        QByteArray bytes;
        QStringList firstFields; // the preview's first field, row by row
    } cases[] = {
        {"a blank line between", "A1,x\n\nC3,z\n", {"A1", "", "C3"}},
        {"a line of spaces and tabs", "A1\n \t \nC3", {"A1", "", "C3"}},
        {"a blank first line", "\nB2\n", {"", "B2"}},
        {"blank lines at the end", "A1\n\n\n", {"A1", "", ""}},
        {"CR LF line ends", "A1\r\n\r\nC3\r\n", {"A1", "", "C3"}},
        {"CR line ends", "A1\r\rC3\r", {"A1", "", "C3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelTxtData record;
        record.FileName = WriteFile(QStringLiteral("lines.txt"), c.bytes);
        TFmDataTxt dialog;
        dialog.SetData(record, nullptr);
        ASSERT_EQ(dialog.gridPreview->rowCount(), c.firstFields.size());
        // The document's lines as the main window reads them after OK, for the run.
        TLabelPrint doc;
        // The run's line count has to match the preview's row count, or row n would stand for a
        // different line.
        doc.listTxtData = ReadTextLines(record.FileName);
        ASSERT_EQ(doc.listTxtData.size(), c.firstFields.size()) << "the lines a run counts";
        for (int row = 0; row < dialog.gridPreview->rowCount(); ++row) {
            const QString number = dialog.gridPreview->item(row, 0)->text();
            const QTableWidgetItem *first = dialog.gridPreview->item(row, 1);
            EXPECT_EQ(first ? first->text() : QString(), c.firstFields[row]) << "row " << row + 1;
            // Its number typed as the current position, and saved.
            dialog.edCurPos->setText(number);
            dialog.SaveSetting();
            doc.FLabelTxtData = dialog.Record();
            // Field 0 at that position, trimmed, equals the preview's first field. This holds for
            // blank lines and lines of spaces too.
            EXPECT_EQ(Trim(doc.GetTxtDataFieldValue(0)).toString(), c.firstFields[row])
                << "line " << number.toStdString();
        }
    }
}

TEST(FmDataTxt, PositionShownFromOneAndGetDataWritesBeforeACancel)
{
    TLabelTxtData record;
    // CurPos is stored 0-based, so 0 shows as "1" and the 5 typed below is stored as 4.
    record.CurPos = 0;
    record.FileName = WriteFile(QStringLiteral("q.txt"), "a;b\n");
    TFmDataTxt dialog;
    dialog.SetData(record, nullptr);
    EXPECT_EQ(dialog.edCurPos->text(), QStringLiteral("1"));
    dialog.edCurPos->setText(QStringLiteral("5"));
    dialog.cbSeparator->setCurrentIndex(2);
    QTest::mouseClick(dialog.btGetData, Qt::LeftButton);
    // Get data has already written the typed position and separator into the dialog's record, so
    // the Cancel that follows keeps them.
    QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.Record().CurPos, 4);
    EXPECT_EQ(dialog.Record().Delimeter, 2);
    EXPECT_EQ(PreviewRow(dialog, 0), (QStringList{"a", "b"}));

    // A position below 1 is raised to 1, which is stored as 0.
    dialog.edCurPos->setText(QStringLiteral("0")); // at least 1
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Record().CurPos, 0);
    // The record passed to SetData keeps its values after Save, because Save changes only the
    // dialog's copy.
    EXPECT_EQ(record.CurPos, 0) << "the dialog edits a copy";
    EXPECT_EQ(record.Delimeter, 0);
}

TEST(FmDataTxt, OpeningAFileSetsThePositionToOneAndAClickRefreshesTheLabel)
{
    TOpenAnswer answer;
    TScopedDialogRunner runner(answer);
    TDesignEvents events;
    QSignalSpy texts(&events, &TDesignEvents::TextsChanged);
    TLabelTxtData record;
    record.CurPos = 7;
    TFmDataTxt dialog;
    dialog.SetData(record, &events);
    EXPECT_EQ(dialog.gridPreview->rowCount(), 0) << "no file, no preview, no message";
    answer.file = WriteFile(QStringLiteral("r.txt"), "x,y\n");
    QTest::mouseClick(dialog.btOpen, Qt::LeftButton);
    EXPECT_EQ(dialog.edFileName->text(), answer.file);
    // Opening a file resets the position from 7 to 1.
    EXPECT_EQ(dialog.edCurPos->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.gridPreview->rowCount(), 0) << "the preview waits for Get data";
    QTest::mouseClick(dialog.btGetData, Qt::LeftButton);
    ASSERT_EQ(dialog.gridPreview->rowCount(), 1);
    // Clicking a preview cell refreshes the label once through the events passed to SetData.
    emit dialog.gridPreview->cellClicked(0, 1);
    EXPECT_EQ(texts.count(), 1);
}

TEST(FmDataTxt, StartAndMovementShownAsARunReadsThem)
{
    const struct {
        const char *id;
        int beginPos, recStep;
        int shownBeginPos, shownRecStep;
    } cases[] = {
        {"the listed values", 1, 0, 1, 0},
        {"any start but 0 is the current line", 5, 1, 1, 1},
        {"only a movement of 1 moves", 0, 3, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelTxtData record;
        record.BeginPos = c.beginPos;
        record.RecStep = c.recStep;
        TFmDataTxt dialog;
        dialog.SetData(record, nullptr);
        EXPECT_EQ(dialog.cbBeginPos->currentIndex(), c.shownBeginPos);
        EXPECT_EQ(dialog.cbRecStep->currentIndex(), c.shownRecStep);
        // The record right after SetData already holds the normalized values the controls show: a
        // start of 5 becomes 1, and a step of 3 becomes 0.
        EXPECT_EQ(dialog.Record().BeginPos, c.shownBeginPos) << "Get data wrote what is shown";
    }
}

// The stored file is gone: the dialog still opens, says why in itself, with an empty
// preview, and the user chooses another file there or clears the name.
TEST(FmDataTxt, OpensWhenTheStoredFileIsMissing)
{
    TOpenAnswer answer;
    TScopedDialogRunner runner(answer);
    TLabelTxtData record;
    record.FileName = brxtest::FreshDir(QStringLiteral("datatxt-missing")) + QStringLiteral("/gone.txt");
    record.CurPos = 3;
    TFmDataTxt dialog;
    ASSERT_NO_THROW(dialog.SetData(record, nullptr));
    EXPECT_EQ(dialog.gridPreview->rowCount(), 0);
    EXPECT_EQ(dialog.edFileName->text(), record.FileName);
    // The missing file's name is shown in the dialog's own error label, not in a report.
    EXPECT_FALSE(dialog.labError->isHidden());
    EXPECT_TRUE(dialog.labError->text().contains(QStringLiteral("gone.txt"))) << dialog.labError->text().toStdString();

    answer.file = WriteFile(QStringLiteral("other.txt"), "m,n\n");
    QTest::mouseClick(dialog.btOpen, Qt::LeftButton);
    QTest::mouseClick(dialog.btGetData, Qt::LeftButton);
    EXPECT_EQ(PreviewRow(dialog, 0), (QStringList{"m", "n"}));
    // After a readable file has been opened and fetched, the error label is hidden again.
    EXPECT_TRUE(dialog.labError->isHidden());
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    EXPECT_EQ(dialog.Record().FileName, answer.file);

    // Or the name cleared: no file, no preview, no message.
    TFmDataTxt again;
    again.SetData(record, nullptr);
    // Clearing the name hides the error and leaves the preview empty. Save then stores an empty
    // file name.
    QTest::mouseClick(again.btClear, Qt::LeftButton);
    EXPECT_TRUE(again.edFileName->text().isEmpty());
    EXPECT_TRUE(again.labError->isHidden());
    EXPECT_EQ(again.gridPreview->rowCount(), 0);
    QTest::mouseClick(again.btSave, Qt::LeftButton);
    EXPECT_TRUE(again.Record().FileName.isEmpty());
}

TEST(FmDataTxtTexts, EveryKeyIsInEveryLanguageFile)
{
    // Each key of the dialog's texts must appear in every language file.
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFmDataTxtTexts::Keys());
}

} // namespace
