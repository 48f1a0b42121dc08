#pragma once
// The record table window over a data module of the test's own, its current record relayed
// onto the window's notifier as the main window relays it, with the answers its tests give
// in place of a user: the file chosen in any file dialog, the button pressed in a question,
// the sheet picked (0 cancels the choice), and a note of every message, report and of the
// sheets offered.
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/table/FmData.h"
#include "designer/data/table/FmSelectSheet.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"

struct TAnswers : TDialogRunner {
    QString file;
    int question = QMessageBox::Yes;
    int sheet = 1;
    QStringList messages;
    QStringList sheetsOffered;
    int Exec(QDialog &dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            messages << box->text();
            return box->icon() == QMessageBox::Question ? question : QDialog::Accepted;
        }
        if (auto *choice = qobject_cast<TFmSelectSheet *>(&dialog)) {
            for (int i = 0; i < choice->lstSheets->count(); ++i)
                sheetsOffered << choice->lstSheets->item(i)->text();
            if (sheet == 0)
                return QDialog::Rejected;
            choice->lstSheets->setCurrentRow(sheet - 1);
        }
        return QDialog::Accepted;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
    QString ExistingDirectory(QWidget *, const QString &, const QString &) override { return file; }
};

class TFmDataWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Open();
        QObject::connect(&dm, &TdmBar::CurrentRecordChanged, &events, &TDesignEvents::CurrentRecordChanged);
        window.SetDocument(&document, &events);
    }

    TAnswers answers;
    TScopedDialogRunner runner{answers};
    QStringList reports;
    TScopedErrorSink sink{[this](const QString &message) { reports << message; }};
    TdmBar dm;
    TRecordTable &table = dm.qrData;
    TDesignEvents events;
    TLabelPrint document;
    TFmData window{table};
};
