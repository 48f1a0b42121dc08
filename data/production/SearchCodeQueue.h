#pragma once
// The order in which search-and-print handles its codes. A search may show a message box or
// an error report, and both run a nested event loop in which the serial port goes on
// delivering chunks; a chunk handled there would print in the middle of another code's
// handling. Every code therefore goes through this queue: one that arrives while another is
// handled waits, and the outer handling takes it up once it is done, in arrival order.
#include <QString>
#include <deque>
#include <functional>

enum class TSearchInputKind { Keyboard, Serial };

struct TSearchInput {
    TSearchInputKind Kind = TSearchInputKind::Keyboard;
    QString Code;
};

class TSearchCodeQueue {
public:
    using THandler = std::function<void(const TSearchInput &input)>;
    explicit TSearchCodeQueue(THandler handler) : FHandler(std::move(handler)) {}

    // Queues the input; when no handling is under way, handles it and every input queued
    // meanwhile before returning. A handler that raises leaves the inputs after it waiting
    // for the next Push, and the error goes to the caller.
    void Push(TSearchInput input);
    bool Busy() const { return FBusy; }
    qsizetype Waiting() const { return static_cast<qsizetype>(FWaiting.size()); }

private:
    THandler FHandler;
    std::deque<TSearchInput> FWaiting;
    bool FBusy = false;
};
