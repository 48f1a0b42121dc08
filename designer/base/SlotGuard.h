#pragma once
// Qt does not let an exception unwind through its event dispatch. Every slot and action
// handler of a window is connected through Guarded(): an exception stops at the slot, is
// reported once through the application-wide report, and the event loop goes on. The
// application's notify() stays only as the last net.
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "designer/base/ErrorReport.h"
#include "platform/AppError.h"

// Who hears about an exception that a guarded slot caught; the application-wide report
// unless a test installs its own (see TScopedErrorSink).
using TErrorSink = std::function<void(const QString &message)>;
void RaiseToErrorSink(const QString &message);

class TScopedErrorSink {
public:
    explicit TScopedErrorSink(TErrorSink sink);
    ~TScopedErrorSink();
    TScopedErrorSink(const TScopedErrorSink &) = delete;
    TScopedErrorSink &operator=(const TScopedErrorSink &) = delete;

private:
    TErrorSink FPrevious;
};

// Runs `body`; an exception is reported and swallowed. True when the body returned.
template <typename Body> bool RunGuarded(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception &error) {
        RaiseToErrorSink(ErrorMessage(error));
    } catch (...) {
        RaiseToErrorSink(QStringLiteral("?"));
    }
    return false;
}

// A slot that reports instead of throwing into Qt; the arguments of the signal pass through.
template <typename Fn> auto Guarded(Fn fn)
{
    // The constraint lets Qt count how many of the signal's arguments the slot takes.
    return [fn = std::move(fn)](auto &&...args) requires std::is_invocable_v<Fn &, decltype(args)...>
    {
        RunGuarded([&] { std::invoke(fn, args...); });
    };
}

// A member function of `receiver` as a guarded slot.
template <typename Receiver, typename Method> auto Guarded(Receiver *receiver, Method method)
{
    return [ receiver, method ](auto &&...args) requires std::is_invocable_v<Method, Receiver *, decltype(args)...>
    {
        RunGuarded([&] { std::invoke(method, receiver, args...); });
    };
}

// connect() with the slot guarded; the receiver still bounds the connection's life.
template <typename Sender, typename Signal, typename Receiver, typename Method>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, Receiver *receiver, Method method,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(sender, signal, receiver, Guarded(receiver, method), type);
}
