#include "data/production/ScanWork.h"

#include "data/production/ScanLog.h"
#include "data/production/ScanTexts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"

namespace {

const QString kBatchSeparator(49, QLatin1Char('-'));

} // namespace

TScanWork::TScanWork(TLabelScanSet &set, TLabelPrint &label, TErrorReport report, QObject *parent)
    : TCodeWork(std::move(report), parent), FSet(set), FLabel(label)
{
}

TScannerChoice TScanWork::Scanner() const
{
    return {FSet.EnableCom == 1, FSet.ComPort, FSet.ComBaud};
}

void TScanWork::KeyboardLine(const QString &text)
{
    if (!IsWorking())
        return;
    const QString code = Trim(text).toString();
    if (!code.isEmpty())
        Submit(code);
}

void TScanWork::SerialText(const QString &text)
{
    TCodeWork::Submit({TCodeSource::Serial, Trim(text).toString()});
}

void TScanWork::HandleBarcode(const QString &code)
{
    if (FSet.Len >= 1 && code.size() != FSet.Len) {
        emit LineAdded(TScanWorkTexts::Text(&TScanWorkTexts::msgLengthCheckFail));
        emit LengthRejected();
        return;
    }
    FCollected.append(code);
    emit LineAdded(code);
    try {
        if (FCollected.size() >= FSet.BatchCnt)
            PrintBatch();
    } catch (...) {
        emit CodeHandled();
        throw;
    }
    emit CodeHandled();
}

void TScanWork::PrintBatch()
{
    const bool oneLabelAPage = FLabel.OneLabelPerPage();
    while (!FCollected.isEmpty()) {
        const QString value = FSet.Prefix + FCollected.first() + FSet.Suffix;
        FLabel.SetParaValue(FSet.ParaName, value);
        FLabel.Print(FSet.RepeatCnt, 1, oneLabelAPage);
        // Printed: whatever fails from here on must not print it again.
        FCollected.removeFirst();
        if (FSet.IsSave == 1 && !FSet.FileName.isEmpty())
            AppendUtf8Line(FSet.FileName, value);
    }
    emit LineAdded(kBatchSeparator);
}

QString TScanWork::BatchText() const
{
    return QStringLiteral("%1/%2").arg(FCollected.size()).arg(FSet.BatchCnt);
}
