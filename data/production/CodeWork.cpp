#include "data/production/CodeWork.h"

#include "platform/AppError.h"

TCodeWork::TCodeWork(TErrorReport report, QObject *parent)
    : QObject(parent), FReport(std::move(report)), FQueue([this](const TCodeInput &input) { HandleReported(input); })
{
    connect(&FPort, &TScanSerialPort::ChunkReceived, this, [this](const QByteArray &chunk) { SerialChunk(chunk); });
}

void TCodeWork::Start()
{
    const TScannerChoice scanner = Scanner();
    if (scanner.Enabled)
        FPort.Open(scanner.ComPort, scanner.ComBaud);
    FWorking = true;
}

void TCodeWork::Stop()
{
    FPort.Close();
    FWorking = false;
}

void TCodeWork::Submit(TCodeInput input)
{
    FQueue.Push(std::move(input));
}

void TCodeWork::HandleReported(const TCodeInput &input)
{
    try {
        HandleCode(input);
    } catch (const std::exception &error) {
        // Still handling: what the scanner sends while the report is open waits.
        if (FReport)
            FReport(ErrorMessage(error));
    } catch (...) {
        if (FReport)
            FReport(QStringLiteral("?"));
    }
}
