/*
 * Keeps modal windows in sight from start-up, and turns any std::exception escaping event delivery
 * into a report instead of ending the run.
 */
#include "app/BrindomexApp.h"

#include <exception>

#include "designer/base/ModalWindowsInSight.h"
#include "platform/AppError.h"

TBrindomexApp::TBrindomexApp(int &argc, char **argv) : QApplication(argc, argv)
{
    KeepModalWindowsInSight(*this);
}

bool TBrindomexApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportAppError(ErrorMessage(error));
    }
    // Reached only after a caught exception; false marks the event as not handled.
    return false;
}
