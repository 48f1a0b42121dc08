#pragma once
// The resolution a CUPS queue prints at, so that pages are drawn on the printer's own dots.
#include <QString>

// The dots per inch the queue `queueName` renders its pages at: the choice saved for the
// queue (lpoptions "printer-resolution" or the PPD's "Resolution") or else the queue's
// default (printer-resolution-default, which the scheduler takes from the PPD's
// DefaultResolution). 0 when the queue names none or cannot be reached. Callers serialise
// calls with other uses of the CUPS destination list.
int CupsQueueResolution(const QString &queueName);

// The horizontal dots per inch of an IPP or PPD resolution text such as "203dpi",
// "300x600dpi" or "118dpcm"; 0 when the text is none of these.
int ParseResolution(const QString &text);
