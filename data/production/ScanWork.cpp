#include "data/production/ScanWork.h"

#include "data/production/ScanLog.h"
#include "data/production/ScanTexts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"

namespace {

const QString kBatchSeparator(49, QLatin1Char('-'));

} // namespace

TScanWork::TScanWork(TLabelScanSet &set, TLabelPrint &label, TErrorReport report, QObject *parent)
    : QObject(parent), FSet(set), FLabel(label), FReport(std::move(report)),
      FQueue([this](const QString &code) { HandleReported(code); })
{
    connect(&FPort, &TScanSerialPort::ChunkReceived, this, &TScanWork::SerialChunk);
}

void TScanWork::Start()
{
    if (FSet.EnableCom == 1)
        FPort.Open(FSet.ComPort, FSet.ComBaud);
    FWorking = true;
}

void TScanWork::Stop()
{
    FPort.Close();
    FWorking = false;
}

void TScanWork::KeyboardLine(const QString &text)
{
    if (!FWorking)
        return;
    const QString code = Trim(text).toString();
    if (!code.isEmpty())
        Submit(code);
}

void TScanWork::SerialChunk(const QByteArray &chunk)
{
    Submit(Trim(CodePageDecode(AnsiCodePage(), chunk)).toString());
}

void TScanWork::Submit(const QString &code)
{
    FQueue.Push(code);
}

void TScanWork::HandleReported(const QString &code)
{
    try {
        HandleBarcode(code);
    } catch (const std::exception &error) {
        // Still handling: what the scanner sends while the report is open waits.
        if (FReport)
            FReport(ErrorMessage(error));
    }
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
