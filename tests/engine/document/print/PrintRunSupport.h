#pragma once
// Runs of the print loop and the preview on a recording printer, told by the texts of the
// labels they printed.
#include <QImage>
#include <QStringList>
#include <functional>

#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/engine/document/print/PrintTestItems.h"
#include "tests/support/FailingPrinters.h"

struct TPrintRuns {
    TPrintRuns() { printers.AddPrinter({QStringLiteral("Office"), {}, 100, true, true}); }

    // The serial number S of the document, from 1 to 99 and one character wide.
    static TLabelSN *AddSerial(TLabelPrint &doc)
    {
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("S"));
        sn->ValueCur = QStringLiteral("1");
        sn->ValueLast = QStringLiteral("99");
        sn->SNLen = 1;
        return doc.AddSN(std::move(sn));
    }

    // A text item over most of a 30 x 20 mm label, logging what it prints.
    void AddText(TLabelPrint &doc, const QString &text)
    {
        auto item = std::make_unique<TPrintTextItem>(&doc, &log, 1, 1, 29, 19);
        item->SetText(text);
        doc.FItems.push_back(std::move(item));
    }
    // The texts of a run's labels, in order; the log starts afresh.
    QStringList Print(TLabelPrint &doc, int records, int copies = 1)
    {
        log.clear();
        doc.Print(copies, records, false, printers);
        return Labels();
    }
    // The texts on one page of a run of one copy a record.
    QStringList Preview(TLabelPrint &doc, int records, qint64 page)
    {
        log.clear();
        QImage bit;
        doc.Preview(1, records, bit, page, printers);
        return Labels();
    }
    QStringList Labels() const
    {
        QStringList texts;
        for (const TPrinted &p : log)
            texts << p.Text;
        return texts;
    }

    TRecordingPrintSystem printers;
    TPrintLog log;
};

// The message of the EAppError that `action` raises; empty when it raises none.
inline QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EAppError &e) {
        return e.Message();
    }
    return {};
}
