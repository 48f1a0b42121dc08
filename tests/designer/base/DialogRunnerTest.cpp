// The dialog seam: a test's runner answers in place of the user, the real one comes back at
// the end of its scope; older pipe filters become Qt's.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "tests/support/TestSupport.h"

namespace {

struct TAnswering : TDialogRunner {
    int answer = QDialog::Accepted;
    QStringList ran;
    int Exec(QDialog &dialog) override
    {
        ran << dialog.objectName();
        return answer;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        ran << filter;
        return QStringLiteral("/tmp/a.png");
    }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

} // namespace

TEST(DialogRunner, ATestsRunnerAnswersForItsScope)
{
    TDialogRunner *real = &DialogRunner();
    {
        TAnswering answering;
        TScopedDialogRunner scope(answering);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("paper"));
        EXPECT_EQ(DialogRunner().Exec(dialog), QDialog::Accepted);
        EXPECT_EQ(DialogRunner().OpenFileName(nullptr, {}, {}, QStringLiteral("x")), QStringLiteral("/tmp/a.png"));
        EXPECT_EQ(answering.ran, (QStringList{QStringLiteral("paper"), QStringLiteral("x")}));
        // It gives no folder answer: the choice counts as cancelled, never the real chooser
        // waiting on a user who is not there.
        EXPECT_TRUE(DialogRunner().ExistingDirectory(nullptr, {}, {}).isEmpty());
    }
    EXPECT_EQ(&DialogRunner(), real);
}

TEST(DialogRunner, PipeFiltersBecomeQtFilters)
{
    struct {
        const char *pipe, *qt;
    } cases[] = {
        {"图片文件 |*.bmp;*.jpg;*.png", "图片文件 (*.bmp *.jpg *.png)"},
        {"PDF File(*.pdf)|*.pdf", "PDF File(*.pdf)"},
        {"Label|*.qzd|All|*.*", "Label (*.qzd);;All (*.*)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.pipe)), QString::fromUtf8(c.qt)) << c.pipe;
}

// The real chooser of a file to append to does not ask whether an existing file is to be
// replaced (a scan log is continued); the chooser of a file to save still asks. Here the
// user picks the existing file and answers No to the question, should it come.
TEST(DialogRunner, TheRealAppendChoiceDoesNotOfferAnExistingFileForReplacing)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("scan.txt"));
    brxtest::WriteAll(log, "0001\r\n");
    using TChoose = QString (TDialogRunner::*)(QWidget *, const QString &, const QString &, const QString &);
    const struct {
        const char *id;
        TChoose choose;
        bool asked;
        bool chosen;
    } cases[] = {
        {"append: no question, the file is chosen", &TDialogRunner::AppendFileName, false, true},
        {"save: the question, No, nothing chosen", &TDialogRunner::SaveFileName, true, false},
    };
    for (const auto &c : cases) {
        bool asked = false;
        QTimer user;
        user.setInterval(50);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                asked = true;
                box->done(QMessageBox::No);
            } else if (auto *chooser = qobject_cast<QFileDialog *>(modal)) {
                if (asked) {
                    chooser->reject();
                    return;
                }
                // Typed into the name field, as a user does.
                auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return;
                name->setText(QFileInfo(log).fileName());
                // From the event loop, not inside this tick: the question it may ask runs its own
                // loop, and this timer does not tick again while its tick runs.
                QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
            }
        });
        user.start();
        const QString chosen =
            (DialogRunner().*c.choose)(nullptr, QStringLiteral("Log"), dir.path(), QStringLiteral("Text (*.txt)"));
        user.stop();
        EXPECT_EQ(asked, c.asked) << c.id;
        EXPECT_EQ(chosen, c.chosen ? log : QString()) << c.id;
    }
}
