#pragma once
// The order in which a production mode handles its codes. A print, a message box and an
// error report all run a nested event loop in which the serial port goes on delivering
// chunks; a code handled there would print in the middle of another code's handling. Every
// code therefore goes through this queue: one that arrives while another is handled, or
// while a hold is taken, waits, and the outer handling (or Drain) takes it up afterwards, in
// arrival order.
#include <QMetaObject>
#include <QObject>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <utility>

template <typename TCode> class TCodeQueue {
public:
    using THandler = std::function<void(const TCode &code)>;
    explicit TCodeQueue(THandler handler) : FHandler(std::move(handler)) {}

    // Queues the code, then drains.
    void Push(TCode code)
    {
        FWaiting.push_back(std::move(code));
        Drain();
    }
    // Unless a handling is under way or a hold is taken, handles the waiting codes until
    // none is left or a hold is taken meanwhile. A handler that raises leaves the codes after
    // it waiting for the next Push or Drain, and the error goes to the caller.
    void Drain()
    {
        if (FBusy || FHolds > 0)
            return;
        FBusy = true;
        struct TIdleAgain {
            bool &busy;
            ~TIdleAgain() { busy = false; }
        } idleAgain{FBusy};
        while (!FWaiting.empty() && FHolds == 0) {
            const TCode next = std::move(FWaiting.front());
            FWaiting.pop_front();
            FHandler(next);
        }
    }

    // While a hold is taken codes only wait. Release answers whether the last hold went with
    // codes waiting: the caller then drains, from a place where handling is safe.
    void Hold() { ++FHolds; }
    bool Release() { return --FHolds == 0 && !FWaiting.empty(); }

    // A hold for a scope. When the last hold goes with codes waiting, they are drained later
    // from `context`'s event loop, since a destructor is no place to print or to report; the
    // drain is dropped with `context`, which must outlive the queue's use.
    class TScopedHold {
    public:
        TScopedHold(TCodeQueue &queue, QObject *context) : FQueue(queue), FContext(context) { FQueue.Hold(); }
        ~TScopedHold()
        {
            if (FQueue.Release())
                QMetaObject::invokeMethod(
                    FContext, [queue = &FQueue] { queue->Drain(); }, Qt::QueuedConnection);
        }
        TScopedHold(const TScopedHold &) = delete;
        TScopedHold &operator=(const TScopedHold &) = delete;

    private:
        TCodeQueue &FQueue;
        QObject *FContext;
    };

    bool Busy() const { return FBusy; }
    qsizetype Waiting() const { return static_cast<qsizetype>(FWaiting.size()); }

private:
    THandler FHandler;
    std::deque<TCode> FWaiting;
    int FHolds = 0;
    bool FBusy = false;
};
