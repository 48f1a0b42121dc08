/*
 * Runs queued search inputs one at a time, in arrival order, never one inside another.
 */
#include "data/production/SearchCodeQueue.h"

void TSearchCodeQueue::Push(TSearchInput input)
{
    FWaiting.push_back(std::move(input));
    if (FBusy)
        return;
    FBusy = true;
    // The guard clears FBusy even when FHandler throws, so the next Push handles what was left
    // waiting.
    struct TIdleAgain {
        bool &busy;
        ~TIdleAgain() { busy = false; }
    } idleAgain{FBusy};
    while (!FWaiting.empty()) {
        const TSearchInput next = std::move(FWaiting.front());
        FWaiting.pop_front();
        FHandler(next);
    }
}
