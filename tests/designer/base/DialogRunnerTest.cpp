// The dialog seam: a test's runner answers in place of the user, the real one comes back at
// the end of its scope; older pipe filters become Qt's.
#include <QDialog>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"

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
