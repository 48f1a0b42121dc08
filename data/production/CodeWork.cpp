/*
 * Feeds keyboard and serial codes through one queue to the mode's HandleCode. Chunks from the port
 * reach SerialChunk, which passes decodable text to SerialText and queues undecodable chunks as
 * list lines. Each queued code is handled by HandleReported, which routes failures to the report
 * callback.
 */
#include "data/production/CodeWork.h"

#include "data/production/ScanTexts.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"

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

void TCodeWork::SerialChunk(const QByteArray &chunk)
{
    const TTextRead read = ReadTextBytes(chunk);
    // No value can hold U+0000: a label file would end the code there.
    const qsizetype nul = read.Whole() ? read.Text.indexOf(QChar(0)) : -1;
    if (read.Whole() && nul < 0) {
        SerialText(read.Text);
        return;
    }
    // While stopped, chunks that are not text are dropped instead of reported.
    if (!FWorking)
        return;
    // Bytes 41 00 42 are shown as "41 00 42"; the NUL's position is counted from one, so here it
    // is 2.
    const QString bytes = QString::fromLatin1(chunk.toHex(' ').toUpper());
    Submit({TCodeSource::Serial, QString(),
            read.Whole() ? TScanWorkTexts::Text(&TScanWorkTexts::msgScanHoldsNul).arg(QString::number(nul + 1), bytes)
                         : TScanWorkTexts::Text(&TScanWorkTexts::msgScanNotText).arg(read.Failure(), bytes)});
}

void TCodeWork::HandleReported(const TCodeInput &input)
{
    // A not-text entry only adds its line to the list; nothing is handled or printed.
    if (!input.NotText.isEmpty()) {
        emit LineAdded(input.NotText);
        return;
    }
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
