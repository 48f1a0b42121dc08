#pragma once
// The options of a CUPS queue's driver (its PPD: resolution, media type, darkness, ...) with
// the choices in force for this user, and keeping new choices for the queue's next jobs
// (the user's lpoptions, which CUPS applies to every job sent to the queue and which
// CupsQueueResolution reads). Callers serialise calls with other uses of the CUPS
// destination list.
#include <QList>
#include <QMap>
#include <QString>

#include "platform/print/PrintDevice.h"

// The queue's options in the driver's order; the paper size is left out (every job names
// its own). None when the queue has no driver file or cannot be reached.
QList<TPrinterOption> CupsPrinterOptions(const QString &queueName);
// Keeps `choices` (option keyword to choice keyword) for the queue; raises EAppError when
// the queue is not installed or the choices cannot be written.
void SetCupsPrinterOptions(const QString &queueName, const QMap<QString, QString> &choices);

// Whether the queue's driver says who makes a job's copies, its filters or the printer: only
// then are a page's copies sure to come out, each page its copies in a row. A driver that
// does not say leaves them to the printer, which may not make them at all (a PDF writer
// drops them), and a queue without a driver passes them to a printer that never sees them.
bool CupsQueueMakesCopies(const QString &queueName);
