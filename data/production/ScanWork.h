#pragma once
// Scan-to-print without widgets: each code read from the keyboard or the serial scanner
// becomes the value of one document parameter and prints, one batch at a time. Codes go
// through the production modes' one queue (TCodeWork), so none is handled inside another's
// print.
//
// A code leaves the batch as soon as its label has printed: when a print fails, the codes
// printed before stay printed, the failing one and those after it stay in the batch and
// print, in order, with the next full batch.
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
    const QStringList &Collected() const { return FCollected; }
    // "collected/batch size".
    QString BatchText() const;

signals:
    // A code of the wrong length: the window selects the input for the user to see it.
    void LengthRejected();

protected:
    TScannerChoice Scanner() const override;
    void HandleCode(const TCodeInput &input) override { HandleBarcode(input.Code); }

private:
    void PrintBatch();

    TLabelScanSet &FSet;
    TLabelPrint &FLabel;
    QStringList FCollected;
};
