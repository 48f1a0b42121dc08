#pragma once
// Answers the dialogs a window runs: each Exec hands the dialog to the next scripted answer,
// which fills it and presses its buttons as a user would, and returns the dialog's result.
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"

namespace brxtest {

class TDialogAnswers : public TDialogRunner {
public:
    using TAnswer = std::function<void(QDialog &)>;
    TDialogAnswers() : FScope(*this), FSink([this](const QString &m) { errors << m; }) {}

    void Then(TAnswer answer) { FAnswers.push_back(std::move(answer)); }
    int Exec(QDialog &dialog) override
    {
        ran << dialog.objectName();
        dialog.setResult(QDialog::Rejected);
        if (FAnswers.empty())
            return QDialog::Rejected;
        TAnswer answer = std::move(FAnswers.front());
        FAnswers.pop_front();
        answer(dialog);
        return dialog.result();
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }

    QStringList ran;    // object names of the dialogs run, in order
    QStringList errors; // messages the guarded slots reported
    QString file;       // the answer to file dialogs

private:
    std::deque<TAnswer> FAnswers;
    TScopedDialogRunner FScope;
    TScopedErrorSink FSink;
};

} // namespace brxtest
