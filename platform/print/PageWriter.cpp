#include "platform/print/PageWriter.h"

#include <malloc.h>

namespace {

// For every page Qt's PDF writer allocates read and compression buffers of several MB and
// frees them again. glibc would hand that memory back to the kernel on every free (by
// unmapping it, or trimming the thread's arena) and take it again on the next page: page
// faults, and TLB flushes across every core, once per label. Such buffers stay in the heap.
void KeepFreedMemory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    });
}

} // namespace

TPageWriter::TPageWriter(QPainter &painter, std::function<bool()> newPage)
    : FPainter(painter), FNewPage(std::move(newPage))
{
    KeepFreedMemory();
    FThread = std::thread([this] { Run(); });
}

TPageWriter::~TPageWriter()
{
    if (FThread.joinable())
        End([](bool) {}, true);
}

bool TPageWriter::Submit(TPageOps page, bool newPageAfter)
{
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [this] { return !FWaiting || FFailed; });
    if (FFailed)
        return false;
    FWaiting = TPage{std::move(page), newPageAfter, {}};
    lock.unlock();
    FChanged.notify_all();
    return true;
}

bool TPageWriter::End(const std::function<void(bool failed)> &ending, bool drop)
{
    {
        std::unique_lock lock(FMutex);
        if (drop)
            FWaiting.reset();
        else
            FChanged.wait(lock, [this] { return !FWaiting; });
        FWaiting = TPage{{}, false, ending};
    }
    FChanged.notify_all();
    FThread.join();
    return !FFailed;
}

void TPageWriter::Run()
{
    for (;;) {
        TPage page;
        bool failed = false;
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FWaiting.has_value(); });
            page = std::move(*FWaiting);
            FWaiting.reset();
            failed = FFailed;
        }
        FChanged.notify_all();
        if (page.Ending) {
            page.Ending(failed);
            return;
        }
        if (!failed) {
            FPlayer.Play(page.Ops, FPainter);
            failed = page.NewPageAfter && !FNewPage();
        }
        // The page's calls hold copies of its data: they go here, on this thread, not on
        // the drawing one.
        page.Ops.clear();
        if (failed) {
            std::lock_guard lock(FMutex);
            FFailed = true;
        }
        FChanged.notify_all();
    }
}
