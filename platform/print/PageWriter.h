#pragma once
// Plays recorded pages onto a printer's painter on a thread of its own, so that the printer's
// writer works on one page while the next is drawn. At most two pages wait for it (one being
// written, one handed over), so a long run takes no more memory than a short one.
//
// The painter's job also ends on that thread: the fonts its pages used belong to it, and
// Qt's PDF writer reads them once more to embed them.
#include <QPainter>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/print/PageRecorder.h"

class TPageWriter {
public:
    // `newPage` starts the printer's next page, on the writer's thread; false stops the
    // writing. The painter is the writer's alone from here on.
    TPageWriter(QPainter &painter, std::function<bool()> newPage);
    // Ends as End(drop = true) with nothing to run, if End was not called.
    ~TPageWriter();
    TPageWriter(const TPageWriter &) = delete;
    TPageWriter &operator=(const TPageWriter &) = delete;

    // Hands a page over, a new page to follow it or not; waits while another page waits.
    // False once a new page has failed: nothing after it is written.
    bool Submit(TPageOps page, bool newPageAfter);
    // Runs `ending` on the writer's thread once the pages handed over are written (or, with
    // `drop`, once the page being written is), telling it whether a new page failed; then
    // stops the thread. False when a new page failed.
    bool End(const std::function<void(bool failed)> &ending, bool drop = false);

private:
    struct TPage {
        TPageOps Ops;
        bool NewPageAfter = false;
        // The last: the job's ending.
        std::function<void(bool failed)> Ending;
    };

    void Run();

    QPainter &FPainter;
    std::function<bool()> FNewPage;
    TPagePlayer FPlayer;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::optional<TPage> FWaiting;
    bool FFailed = false;
    std::thread FThread;
};
