// The program block: the application object, the program's objects in their fixed order,
// the event loop, and the release in a safe order.
//
// BRINDOMEX_QUIT_AFTER_START=1 ends the program right after start-up, with reports on
// standard error instead of message boxes (automatic checks of the start-up).
#include <QStringList>
#include <QTimer>

#include "app/BrindomexApp.h"
#include "app/Program.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/main/FmMainDesign.h"
#include "platform/AppError.h"

int main(int argc, char **argv)
{
    TBrindomexApp app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brindomex"));
    const bool quitAfterStart = qEnvironmentVariableIntValue("BRINDOMEX_QUIT_AFTER_START") != 0;
    SetQuietReports(quitAfterStart);

    // Qt has taken its own options out of argv; what is left names one label file.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    TProgram program(TFmMainDesign::FileParameter(words));
    try {
        program.Create();
    } catch (const std::exception &error) {
        ReportAppError(ErrorMessage(error));
        return 1;
    }
    // The run ends with the main window; closing the print-server window only hides it.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(program.MainWindow(), &TFmMainDesign::MainWindowClosed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.ShowMainWindow();
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int result = app.exec();
    program.Release();
    return result;
}
