#pragma once
// Answers the dialogs a window runs: each Exec hands the dialog to the next scripted answer,
// which fills it and presses its buttons as a user would, and returns the dialog's result.
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/dialogs/RecordEditForm.h"
#include "designer/dialogs/RecordListForm.h"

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

// The answer to a list window used once: Add (or Edit on its current row) with `fill` filling
// the editor before its OK, then Close. A row the list refuses keeps the editor open; the
// user then gives up with Cancel.
template <class TEditor>
TDialogAnswers::TAnswer UseListOnce(TDialogAnswers &answers, bool adding, std::function<void(TEditor &)> fill)
{
    return [&answers, adding, fill](QDialog &dialog) {
        auto &list = dynamic_cast<TRecordListForm &>(dialog);
        list.show();
        answers.Then([fill](QDialog &editorDialog) {
            auto &editor = dynamic_cast<TEditor &>(editorDialog);
            fill(editor);
            QTest::mouseClick(editor.btnOK, Qt::LeftButton);
            if (editor.isVisible())
                QTest::mouseClick(editor.btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(adding ? list.btnAdd : list.btnEdit, Qt::LeftButton);
        QTest::mouseClick(list.btnExit, Qt::LeftButton);
    };
}

} // namespace brxtest
