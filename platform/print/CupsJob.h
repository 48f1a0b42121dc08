#pragma once
// A print job handed to CUPS through libcups, so that the program learns from the scheduler
// itself whether the job was taken. Qt's own CUPS printer sends its file when the painter ends
// and drops the answer: a queue that rejects jobs, or one deleted while the pages were drawn,
// looked like a job printed, and the run counted labels that never existed.
//
// A job counts as taken when the scheduler has given it an id and has the whole document. A
// queue that holds its jobs (disabled) has taken them: they print once it is enabled.
//
// Threads: libcups keeps one connection and one last error per thread; each call below uses
// the calling thread's.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Option names and values as CUPS takes them (copies, media, PageSize, ...).
using TCupsOptions = QList<QPair<QByteArray, QByteArray>>;

// Why a queue cannot take a job now; Ready when it can.
enum class TCupsQueueState { Ready, NotInstalled, NotAccepting };

// Asks the scheduler about `queue` before a job is drawn, so that a run on a queue that is
// gone or rejects its jobs stops before it draws a label.
TCupsQueueState CupsQueueState(const QString &queue);

// Sends the PDF file `fileName` to `queue` as one job titled `title` with `options`, and
// returns the job id once the scheduler has the whole document. The queue's options this user
// chose (the printer's properties, kept as lpoptions) go with the job where `options` names
// none, as the lp command sends them. Raises EAppError naming the
// queue when the scheduler refused or lost the job (no job is left behind then).
int SubmitCupsJob(const QString &queue, const QString &title, const QString &fileName, const TCupsOptions &options);

// The message for a queue that cannot take a job (empty for Ready), in the language chosen now.
QString CupsQueueStateMessage(const QString &queue, TCupsQueueState state);
