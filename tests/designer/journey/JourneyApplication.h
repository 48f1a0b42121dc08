#pragma once
// The application the journey runs in. As the program's own (app/BrindomexApp.h), an
// exception that got past every slot guard to the event loop (a paint that raises) ends at
// notify() and the program goes on; here the journey in progress hears of it and names it,
// where a plain application would end the whole test program.
#include <QApplication>
#include <QString>
#include <functional>

namespace brxtest {

class TJourneyApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
    // Who hears of such an exception; null: standard error.
    static void SetEscapeSink(std::function<void(const QString &message)> sink);
};

// Runs `body` in a TJourneyApplication on the offscreen platform (unless another is set),
// over a fresh temporary data root and a fixed user locale, as every test program runs.
int RunInJourneyApplication(int &argc, char **argv, const std::function<int()> &body);

} // namespace brxtest
