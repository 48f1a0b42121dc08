/*
 * Runs TPauseTimer on a single-shot QTimer whose timeout calls Fired when it is set; Start leaves
 * a running pause as it is.
 */
#include "designer/surface/PauseTimer.h"

TQtPauseTimer::TQtPauseTimer(int intervalMs)
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(intervalMs);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        if (Fired)
            Fired();
    });
}

void TQtPauseTimer::Start()
{
    if (!FTimer.isActive())
        FTimer.start();
}
