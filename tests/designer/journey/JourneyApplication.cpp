/*
 * Catches any exception that reaches the event loop, hands its message to a settable sink or to
 * standard error, and lets the loop go on. It also starts each test program over a temporary data
 * root with an English (United States) locale.
 */
#include "tests/designer/journey/JourneyApplication.h"

#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

#include "platform/AppError.h"
#include "platform/DataRoot.h"
#include "platform/UserLocale.h"

namespace brxtest {

namespace {

std::function<void(const QString &)> &EscapeSink()
{
    // One sink for the whole program; SetEscapeSink replaces it, and an empty one sends messages
    // to standard error.
    static std::function<void(const QString &)> sink;
    return sink;
}

void Escaped(const QString &message)
{
    if (EscapeSink())
        EscapeSink()(message);
    else
        std::fprintf(stderr, "exception reached the event loop: %s\n", qPrintable(message));
}

} // namespace

bool TJourneyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        Escaped(ErrorMessage(error));
    } catch (...) {
        Escaped(QStringLiteral("?"));
    }
    // The event counts as not handled.
    return false;
}

void TJourneyApplication::SetEscapeSink(std::function<void(const QString &message)> sink)
{
    EscapeSink() = std::move(sink);
}

int RunInJourneyApplication(int &argc, char **argv, const std::function<int()> &body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TJourneyApplication app(argc, argv);
    // The directory is removed when this returns, after the body.
    QTemporaryDir root;
    // Without a temporary directory the body never runs and the exit code is 2.
    if (!root.isValid())
        return 2;
    SetDataRoot(root.path());
    SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return body();
}

} // namespace brxtest
