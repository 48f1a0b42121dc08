#include "designer/base/DialogRunner.h"

#include <QDialog>
#include <QFileDialog>

namespace {

class TQtDialogRunner final : public TDialogRunner {
public:
    int Exec(QDialog &dialog) override { return dialog.exec(); }
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString AppendFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        // Lines are added to the file, so "already exists, replace it?" would be a false question.
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    }
    QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
};

TDialogRunner *&Current()
{
    static TQtDialogRunner real;
    static TDialogRunner *current = &real;
    return current;
}

} // namespace

QString TDialogRunner::AppendFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    return SaveFileName(parent, caption, dir, filter);
}

// Only the real runner shows the chooser; any other that gives no answer of its own cancels.
QString TDialogRunner::ExistingDirectory(QWidget *, const QString &, const QString &)
{
    return {};
}

TDialogRunner &DialogRunner()
{
    return *Current();
}

TScopedDialogRunner::TScopedDialogRunner(TDialogRunner &runner) : FPrevious(Current())
{
    Current() = &runner;
}

TScopedDialogRunner::~TScopedDialogRunner()
{
    Current() = FPrevious;
}

QString QtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString text = parts.at(i).trimmed();
        // A text that already names its patterns ("PDF File(*.pdf)") is kept as it is.
        filters << (text.contains(QLatin1Char('(')) ? text : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}
