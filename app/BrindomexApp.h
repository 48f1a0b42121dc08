#pragma once
// The application object. Slots catch their own exceptions (designer/base/SlotGuard.h);
// one that still reaches the event loop ends here and is reported (the error sound and a
// message box in the interface language); the program goes on.
#include <QApplication>

class TBrindomexApp : public QApplication {
public:
    TBrindomexApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The report itself lives with the windows' shared parts.
#include "designer/base/ErrorReport.h"
