#pragma once
// Scan-to-print without widgets: each code read from the keyboard or the serial scanner
// becomes the value of one document parameter and prints, one batch at a time. Codes go
// through the production modes' one queue (TCodeWork), so none is handled inside another's
// print.
//
// A code leaves the batch when its turn to print comes, before it prints, so that nothing
// can print it twice: when its print fails it is marked in the list with the reason and the
// failure is reported; the codes printed before it stay printed, and those after it stay in
// the batch and print, in order, with the next full batch. One code that cannot print (a
// content the barcode refuses, a job the print system does not take) never holds up the
// others.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/production/CodeWork.h"

class TLabelPrint;
class TLabelScanSet;

class TScanWork : public TCodeWork {
    Q_OBJECT

public:
    TScanWork(TLabelScanSet &set, TLabelPrint &label, TErrorReport report, QObject *parent = nullptr);

    // A line typed and ended with Enter: trimmed; ignored when empty or while not working.
    void KeyboardLine(const QString &text);
    // A chunk from the scanner as text (TCodeWork::SerialChunk): trimmed; an empty result is
    // still a code.
    void SerialText(const QString &text) override;
    // Checks, collects and prints one code; raises EAppError when a print or the scan log
    // fails. Use Submit() unless the caller reports failures itself.
    void HandleBarcode(const QString &code);
    // Queues a code (see TCodeWork::Submit).
    void Submit(const QString &code) { TCodeWork::Submit({TCodeSource::Keyboard, code}); }

    // The codes collected for the batch, in scan order.
    QStringList Collected() const;
    // "collected/batch size".
    QString BatchText() const;

signals:
    // A code of the wrong length: the window selects the input for the user to see it.
    void LengthRejected();
    // A code collected for the batch, as the list shows it while it waits; `id` names it
    // when it is marked.
    void CodeListed(quint64 id, const QString &line);
    // The collected code `id` as the list shows it once it printed, or could not print and
    // left the batch.
    void CodeMarked(quint64 id, const QString &line);

protected:
    TScannerChoice Scanner() const override;
    void HandleCode(const TCodeInput &input) override { HandleBarcode(input.Code); }

private:
    struct TCollected {
        quint64 Id = 0;
        QString Code;
    };

    void PrintBatch();
    void PrintCode(const TCollected &code, bool oneLabelAPage);

    TLabelScanSet &FSet;
    TLabelPrint &FLabel;
    QList<TCollected> FCollected;
    quint64 FLastId = 0;
};
