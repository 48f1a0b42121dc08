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
    FCollected.append({++FLastId, code});
    emit CodeListed(FLastId, code);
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
    // Each code leaves the batch before it prints: whether its print fails or a later step
    // does, no print of the batch's takes it up again. A failure ends the batch here and goes
    // to the report; the codes after it wait for the next one.
    while (!FCollected.isEmpty())
        PrintCode(FCollected.takeFirst(), oneLabelAPage);
    emit LineAdded(kBatchSeparator);
}

void TScanWork::PrintCode(const TCollected &code, bool oneLabelAPage)
{
    const QString value = FSet.Prefix + code.Code + FSet.Suffix;
    try {
        FLabel.SetParaValue(FSet.ParaName, value);
        FLabel.Print(FSet.RepeatCnt, 1, oneLabelAPage);
    } catch (const std::exception &error) {
        emit CodeMarked(code.Id,
                        TScanWorkTexts::Text(&TScanWorkTexts::msgCodeNotPrinted).arg(code.Code, ErrorMessage(error)));
        throw;
    }
    emit CodeMarked(code.Id, TScanWorkTexts::Text(&TScanWorkTexts::msgCodePrinted).arg(code.Code));
    // Only what printed goes to the scan file.
    if (FSet.IsSave == 1 && !FSet.FileName.isEmpty())
        AppendUtf8Line(FSet.FileName, value);
}

QStringList TScanWork::Collected() const
{
    QStringList codes;
    for (const TCollected &code : FCollected)
        codes << code.Code;
    return codes;
}

QString TScanWork::BatchText() const
{
    return QStringLiteral("%1/%2").arg(FCollected.size()).arg(FSet.BatchCnt);
}
