// What undo costs on a label with a large picture: a 60 x 40 mm label holding a text and,
// beside it, a 2000 x 2000 pixel picture stored as a PNG of about 8 MB, against the same
// label without the picture. Measured through the design surface as a user works it: one
// press of the right arrow key that nudges the selected item (one commit, one undo step),
// with the resident memory after 50 such presses; and one Ctrl+Z after ten nudges. The
// nudged item is the text (the picture is in no step's change) or the picture itself (its
// payload is shared by every step's form): either should cost about what a nudge of the
// text costs without the picture.
// Part of bench_designer_surface: --benchmark_filter="Nudge|UndoAfterNudges" runs these alone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/items/LabelPic.h"
#include "engine/items/LabelText.h"
#include "tests/designer/surface/SurfaceHarness.h"

namespace {

using brxtest::TSurfaceHarness;

// A noisy picture compresses poorly: 2000 x 2000 pixels of six bits a channel give a PNG of
// about 8 MB. Made once per run.
const QString &LargePicture()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(2000, 2000, QImage::Format_RGB32);
        QRandomGenerator random(30);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(int(random.bounded(64)) * 4, int(random.bounded(64)) * 4, int(random.bounded(64)) * 4);
        }
        const QString file = dir.filePath(QStringLiteral("large.png"));
        image.save(file, "PNG");
        return file;
    }();
    return path;
}

double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

enum TNudged { kTextAlone, kTextBesidePicture, kPicture };

std::unique_ptr<TSurfaceHarness> MakeLabel(int nudged)
{
    const bool withPicture = nudged != kTextAlone;
    TLabelItem *picture = nullptr;
    auto h = std::make_unique<TSurfaceHarness>(QSize(1000, 700));
    h->document.FWidth = TFixed::FromInt(60);
    h->document.FHeight = TFixed::FromInt(40);
    if (withPicture) {
        auto *loaded = static_cast<TLabelPic *>(h->Add(QStringLiteral("TLabelPic"), 30, 5, 25, 25));
        if (!loaded->LoadImageFromFile(LargePicture()))
            throw std::runtime_error("the picture did not load");
        loaded->GenScreenBits();
        picture = loaded;
    }
    TLabelItem *text = h->Add(QStringLiteral("TLabelText"), 2, 5, 20, 5);
    text->SetText(QStringLiteral("LOT 000123"));
    if (nudged == kPicture) {
        // The picture alone is selected and current, as a click on it leaves it.
        h->document.SelectNo();
        picture->SetSelected(true);
        h->document.CurPrintItem = picture;
    }
    // The history starts here, with the label as it is handed to the user.
    h->document.ClearUnDoList();
    h->document.SaveCurState();
    h->document.IsModified = false;
    h->SetZoom(1.0);
    h->show();
    h->surface->setFocus();
    QCoreApplication::processEvents();
    return h;
}

void Key(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// One press of the right arrow on the selected item; 50 presses in all.
void BM_Nudge(benchmark::State &state)
{
    auto h = MakeLabel(int(state.range(0)));
    const double before = ResidentMiB();
    for (auto _ : state)
        Key(h->surface, Qt::Key_Right);
    state.counters["rss_after_MiB"] = ResidentMiB();
    state.counters["rss_growth_MiB"] = ResidentMiB() - before;
    state.counters["undo_steps"] = double(h->document.listContent.size());
}
// nudged: 0 the text on a label without picture, 1 the text beside the picture, 2 the picture.
BENCHMARK(BM_Nudge)->ArgName("nudged")->DenseRange(kTextAlone, kPicture)->Iterations(50)->Unit(benchmark::kMillisecond);

// One Ctrl+Z, each time after ten nudges (the nudges are not timed).
void BM_UndoAfterNudges(benchmark::State &state)
{
    auto h = MakeLabel(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i)
            Key(h->surface, Qt::Key_Right);
        state.ResumeTiming();
        Key(h->surface, Qt::Key_Z, Qt::ControlModifier);
    }
}
BENCHMARK(BM_UndoAfterNudges)
    ->ArgName("nudged")
    ->DenseRange(kTextAlone, kPicture)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
