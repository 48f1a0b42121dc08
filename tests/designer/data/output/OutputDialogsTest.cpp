// The picture, association and spacing dialogs: the file and colour dialogs and the message
// boxes answered by a test runner, the association read back through xdg-mime, failures
// reported instead of the completion message.
#include <QColorDialog>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/output/FmSaveToPic.h"
#include "designer/dialogs/FmFileLink.h"
#include "designer/dialogs/FmInputSpace.h"
#include "designer/dialogs/OutputTexts.h"
#include "engine/document/LabelPrint.h"
#include "platform/FileAssociation.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Answers in place of the user and remembers the message boxes' texts.
struct TAnswers : TDialogRunner {
    QString saveAs;
    // The colour a colour dialog is set to before it is accepted; while it is invalid, as a
    // default QColor is, Exec rejects the colour dialog instead, so the cases without a border
    // never pick a colour.
    QColor color;
    // Each message box is noted as "title|text" in the order the boxes ran, so a test can compare
    // the whole sequence with one QStringList.
    QStringList messages;
    QString filter; // of the last save dialog
    // Every dialog is accepted except a colour dialog when no colour is set; a message box is
    // noted before it is answered, so it shows up in messages whatever it asked.
    int Exec(QDialog &dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            messages << box->windowTitle() + QLatin1Char('|') + box->text();
        if (auto *colors = qobject_cast<QColorDialog *>(&dialog)) {
            if (!color.isValid())
                return QDialog::Rejected;
            colors->setCurrentColor(color);
        }
        return QDialog::Accepted;
    }
    // No test here opens a file, so the open dialog always answers as if cancelled.
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    // The filter is kept so the language test can check its wording; saveAs is returned, and an
    // empty saveAs plays a cancelled dialog.
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &shownFilter) override
    {
        filter = shownFilter;
        return saveAs;
    }
};

// answers is declared before runner, which is built on it, so answers exists for the whole life of
// the runner; errors land in reports instead of a message box.
class OutputDialogs : public ::testing::Test {
protected:
    TAnswers answers;
    TScopedDialogRunner runner{answers};
    QStringList reports;
    TScopedErrorSink sink{[this](const QString &message) { reports << message; }};
};

// size is the expected picture size: zoom 1 without a border gives 200 x 96, a border of 5 adds 5
// on each side (210 x 106), and zoom 1.5 scales 200 x 96 to 300 x 144.
struct TPictureCase {
    const char *id;
    double zoom;
    int border;
    QColor color;
    QSize size;
};

TEST_F(OutputDialogs, SaveAsPictureWritesTheJpegAndSaysSo)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("ui-picture"));
    const TPictureCase cases[] = {
        {"zoom 1 without border", 1, 0, QColor(), {200, 96}},
        {"a border of 5 in the chosen colour", 1, 5, QColor(0, 0, 255), {210, 106}},
        {"zoom 1.5", 1.5, 0, QColor(), {300, 144}},
    };
    for (const TPictureCase &c : cases) {
        SCOPED_TRACE(c.id);
        answers.messages.clear();
        answers.color = c.color;
        // saveAs has no ending, and the file is read back as saveAs plus ".jpg", so the test only
        // finds the picture if the dialog adds the ending.
        answers.saveAs = dir + QStringLiteral("/") + QString::fromUtf8(c.id); // the ending is added
        TLabelPrint label;
        TFmSaveToPic dialog;
        dialog.SetLabel(label, c.zoom);
        dialog.show();
        dialog.txtWidth->setValue(c.border);
        // The colour button runs a colour dialog through the runner, which is rejected in the
        // cases whose colour is invalid.
        QTest::mouseClick(dialog.btSelectColor, Qt::LeftButton);
        QTest::mouseClick(dialog.btOK, Qt::LeftButton);
        const QString file = answers.saveAs + QStringLiteral(".jpg");
        const QImage picture(file);
        EXPECT_EQ(picture.size(), c.size);
        if (c.border > 0) {
            // Pixel (1, 1) lies inside the 5-pixel border, so it carries the border colour.
            const QColor corner = picture.pixelColor(1, 1);
            EXPECT_LT(corner.red(), 40); // JPEG keeps the colour close, not exact
            EXPECT_GT(corner.blue(), 215);
            EXPECT_EQ(dialog.BorderColor(), c.color);
        }
        // Exactly one box, the completion message, and no error report.
        EXPECT_EQ(answers.messages, QStringList{QStringLiteral("保存为图片|保存完成")});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(reports.isEmpty());
    }
}

TEST_F(OutputDialogs, CancellingTheFileDialogWritesNothing)
{
    TLabelPrint label;
    TFmSaveToPic dialog;
    dialog.SetLabel(label, 1);
    dialog.show();
    // An empty name plays the cancelled save dialog: no box follows and the dialog closes.
    answers.saveAs.clear();
    QTest::mouseClick(dialog.btOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(OutputDialogs, AFileThatCannotBeWrittenIsReportedWithoutTheCompletionMessage)
{
    TLabelPrint label;
    TFmSaveToPic dialog;
    dialog.SetLabel(label, 1);
    dialog.show();
    // Nothing can be created under /proc, so writing fails: one report goes to the sink, no
    // completion box follows, and the dialog stays open.
    answers.saveAs = QStringLiteral("/proc/no-such/label.jpg");
    QTest::mouseClick(dialog.btOK, Qt::LeftButton);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(OutputDialogs, TheAssociationReachesTheDesktopAndFailuresAreReported)
{
    // Both XDG variables point into fresh directories, so the association is written there and not
    // into the desktop's own settings; the saved values are set back at the end.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", brxtest::FreshDir(QStringLiteral("ui-xdg-data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", brxtest::FreshDir(QStringLiteral("ui-xdg-config")).toUtf8());
    // xdg-mime reads the same XDG variables, so it sees what the dialog wrote; its trimmed output
    // is the default's desktop id, or empty when there is none.
    const auto queryDefault = [] {
        QProcess xdg;
        xdg.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kLabelMimeType});
        xdg.waitForFinished(30000);
        return QString::fromUtf8(xdg.readAllStandardOutput()).trimmed();
    };

    TFmFileLink dialog;
    dialog.show();
    QTest::mouseClick(dialog.btLink, Qt::LeftButton);
    EXPECT_EQ(queryDefault(), kLabelDesktopId);
    QTest::mouseClick(dialog.btUnlink, Qt::LeftButton);
    EXPECT_EQ(queryDefault(), QString());
    EXPECT_EQ(answers.messages,
              (QStringList{QStringLiteral("文件关联|关联完成"), QStringLiteral("文件关联|取消完成")}));

    answers.messages.clear();
    // A data directory that cannot be written makes linking fail, which is reported once with no
    // completion box.
    qputenv("XDG_DATA_HOME", "/proc/brindomex-not-writable");
    QTest::mouseClick(dialog.btLink, Qt::LeftButton);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(answers.messages.isEmpty()) << "no completion message after a failure";

    qputenv("XDG_DATA_HOME", savedData);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

// The completion messages and the picture's file filter speak the chosen language, not
// English wherever the language is not Chinese.
TEST_F(OutputDialogs, TheMessagesSpeakTheChosenLanguage)
{
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", brxtest::FreshDir(QStringLiteral("ui-xdg-data-pt")).toUtf8());
    qputenv("XDG_CONFIG_HOME", brxtest::FreshDir(QStringLiteral("ui-xdg-config-pt")).toUtf8());
    // The texts come from the Portuguese language file while this scope lives.
    brxtest::TLanguageScope portuguese(QStringLiteral("portugal.txt"));

    answers.saveAs = brxtest::FreshDir(QStringLiteral("ui-picture-pt")) + QStringLiteral("/label.jpg");
    TLabelPrint label;
    TFmSaveToPic picture;
    picture.SetLabel(label, 1);
    picture.show();
    QTest::mouseClick(picture.btOK, Qt::LeftButton);
    // The filter the save dialog was shown with, as SaveFileName noted it.
    EXPECT_EQ(answers.filter.toStdString(), "Ficheiro de imagem JPEG (*.jpg)");

    TFmFileLink link;
    link.show();
    QTest::mouseClick(link.btLink, Qt::LeftButton);
    QTest::mouseClick(link.btUnlink, Qt::LeftButton);
    // Three completion boxes, in the order of the clicks: picture, link, unlink.
    EXPECT_EQ(answers.messages.join(u'\n').toStdString(),
              "Guardar como imagem|A imagem foi guardada\n"
              "Associação de ficheiros|Os ficheiros de etiqueta abrem agora com o Brindomex\n"
              "Associação de ficheiros|Os ficheiros de etiqueta já não abrem com o Brindomex");
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
    qputenv("XDG_DATA_HOME", savedData);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(OutputDialogs, TheSpacingInputStartsAtOne)
{
    TFmInputSpace dialog;
    // The field starts at 1, and the caption comes from the same text table the language files
    // must fill.
    EXPECT_EQ(dialog.txtSpace->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.windowTitle(), TInputSpaceTexts::Text(&TInputSpaceTexts::Caption));
}

} // namespace

#include "tests/support/LanguageSupport.h"

TEST(OutputTexts, EveryKeyIsInEveryLanguageFile)
{
    // Every key of both text tables must be present in every language file.
    brxtest::ExpectEveryKeyInEveryLanguageFile(TFileLinkTexts::Keys());
    brxtest::ExpectEveryKeyInEveryLanguageFile(TInputSpaceTexts::Keys());
}
