#include "app/BrindomexApp.h"

#include <exception>

TBrindomexApp::TBrindomexApp(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TBrindomexApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportAppError(ErrorMessageOf(error));
    }
    return false;
}
