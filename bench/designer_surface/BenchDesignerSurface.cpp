// The design surface under load: a 150 x 100 mm label at 300 DPI holding 200 items (texts,
// Code 128 barcodes, QR symbols, shapes, lines and grids) shown at 200 % in a 1280 x 800
// view. Measured: a repaint of the whole view, the repaint of one scrolled-in line, and one
// drag step (the document's move of the selection plus the repaint it causes), with one
// item and with all 200 selected, and one step of a rubber band. A frame must stay under
// 16 ms.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "engine/items/LabelText.h"
#include "tests/designer/surface/SurfaceHarness.h"
#include "tests/support/FixedBox.h"

namespace {

using brxtest::TSurfaceHarness;

std::unique_ptr<TSurfaceHarness> MakeSurface()
{
    auto h = std::make_unique<TSurfaceHarness>(QSize(1280, 800));
    h->document.FWidth = TFixed::FromInt(150);
    h->document.FHeight = TFixed::FromInt(100);
    h->document.FLeft = TFixed::FromInt(2);
    h->document.FTop = TFixed::FromInt(2);
    const QString kinds[] = {QStringLiteral("TLabelText"), QStringLiteral("TLabelBar1D"), QStringLiteral("TLabelBar2D"),
                             QStringLiteral("TLabelRect"), QStringLiteral("TLabelLine"),  QStringLiteral("TLabelGrid")};
    for (int i = 0; i < 200; ++i) {
        const double x = 2 + (i % 10) * 14.5;
        const double y = 2 + (i / 10) * 4.9;
        TLabelItem *item = h->Add(kinds[i % 6], x, y, 13, 4.5);
        if (i % 6 == 0 || i % 6 == 1)
            item->SetText(QStringLiteral("LOT%1").arg(i, 6, 10, QLatin1Char('0')));
        brxtest::KeepBoxAsGiven(*item);
    }
    h->document.UpdateTextValue();
    h->document.SelectNo();
    h->SetZoom(2.0);
    h->show();
    QCoreApplication::processEvents();
    return h;
}

void Send(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_RepaintView(benchmark::State &state)
{
    auto h = MakeSurface();
    for (auto _ : state)
        h->surface->repaint(h->box->viewport()->rect());
}
BENCHMARK(BM_RepaintView)->Unit(benchmark::kMillisecond);

// Scrolling by one line exposes a strip; only that strip is rendered.
void BM_RepaintScrolledLine(benchmark::State &state)
{
    auto h = MakeSurface();
    QScrollBar *bar = h->box->verticalScrollBar();
    const int line = bar->singleStep();
    for (auto _ : state)
        h->surface->repaint(QRect(0, bar->value() + 800 - line, 1280, line));
}
BENCHMARK(BM_RepaintScrolledLine)->Unit(benchmark::kMillisecond);

// One move of the pointer while dragging: the document moves the selection, the surface
// refreshes and the view is painted.
void DragStep(benchmark::State &state, bool all)
{
    auto h = MakeSurface();
    TLabelItem *first = h->document.FItems.front().get();
    const QPoint start = h->At(first->ItemRect().center().x(), first->ItemRect().center().y());
    Send(h->surface, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    Send(h->surface, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    if (all)
        h->document.SelectAll();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        Send(h->surface, QEvent::MouseMove, start + QPoint(step, step / 2), Qt::NoButton, Qt::LeftButton);
        h->surface->repaint(h->box->viewport()->rect());
    }
    Send(h->surface, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}

void BM_DragStepOneItem(benchmark::State &state)
{
    DragStep(state, false);
}
BENCHMARK(BM_DragStepOneItem)->Unit(benchmark::kMillisecond);

void BM_DragStepAllItems(benchmark::State &state)
{
    DragStep(state, true);
}
BENCHMARK(BM_DragStepAllItems)->Unit(benchmark::kMillisecond);

// A click on an item that selects it without moving: each commit compares the saved form
// of all 200 items before and after.
void BM_ClickSelect(benchmark::State &state)
{
    auto h = MakeSurface();
    const QRectF a = h->document.FItems[3]->ItemRect(), b = h->document.FItems[4]->ItemRect();
    const QPoint at[] = {h->At(a.center().x(), a.center().y()), h->At(b.center().x(), b.center().y())};
    int i = 0;
    for (auto _ : state) {
        const QPoint p = at[i++ % 2];
        Send(h->surface, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Send(h->surface, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Send(h->surface, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
}
BENCHMARK(BM_ClickSelect)->Unit(benchmark::kMillisecond);

// Drawing a rubber band: only the band's old and new area is painted again.
void BM_BandStep(benchmark::State &state)
{
    auto h = MakeSurface();
    const QPoint start = h->At(1, 1);
    Send(h->surface, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    Send(h->surface, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        Send(h->surface, QEvent::MouseMove, start + QPoint(200 + step, 100 + step), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents(); // paints what the move marked dirty
    }
    Send(h->surface, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_BandStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
