#pragma once
// Modal dialogs and file dialogs go through one seam, so that tests answer them without a
// user and without timers that poke at the active modal widget. The windows call
// DialogRunner(); a test installs its own runner for a scope with TScopedDialogRunner.
//
// A dialog that lives "created on demand, freed on close" is a QPointer member with
// WA_DeleteOnClose; the runner only runs it.
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class TDialogRunner {
public:
    virtual ~TDialogRunner() = default;
    // Runs the dialog modally; its result code (QDialog::Accepted, or a button's code).
    virtual int Exec(QDialog &dialog) = 0;
    // A file to open; empty when cancelled. `filter` in Qt's form ("Pictures (*.png *.svg)").
    virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // A file to write to that need not be new and is never offered for replacing (a log the
    // lines are appended to); empty when cancelled. Not pure: a runner that does not tell the
    // two apart answers it as it answers SaveFileName.
    virtual QString AppendFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    // A folder; empty when cancelled. Not pure, so that runners written before it still
    // build: those that never meet a folder choice need not answer one.
    virtual QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir);
};

// The runner in force: the real one unless a test installed another.
TDialogRunner &DialogRunner();

class TScopedDialogRunner {
public:
    explicit TScopedDialogRunner(TDialogRunner &runner);
    ~TScopedDialogRunner();
    TScopedDialogRunner(const TScopedDialogRunner &) = delete;
    TScopedDialogRunner &operator=(const TScopedDialogRunner &) = delete;

private:
    TDialogRunner *FPrevious;
};

// Turns a filter of the older "text|patterns|text|patterns" form, with patterns separated
// by ";", into Qt's "text (patterns);;text (patterns)".
QString QtFileFilter(const QString &pipeFilter);
