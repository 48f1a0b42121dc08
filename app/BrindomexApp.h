#pragma once
// The application object. Every exception that reaches the event loop ends here and is
// reported (the error sound and a message box in the interface language); the program
// goes on. No exception crosses the event loop.
#include <QApplication>

class TBrindomexApp : public QApplication {
public:
    TBrindomexApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The application-wide error report. With `Quiet` set (automatic runs without a user) the
// message goes to standard error instead of a message box.
void ReportAppError(const QString &message);
void SetQuietReports(bool quiet);
