// The surface's extent follows the document: whatever changes the label's size, its offsets,
// the resolution or the zoom, by whichever path (an entry, an undo, a redo, another
// document, the zoom's notice), and whatever changes the visible area, the scroll bars reach
// exactly the label with its offsets and the 50 mm margin, or the visible area when that is
// larger, with no scroll bar where nothing lies beyond the view.
#include <QApplication>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DocumentCommit.h"
#include "tests/designer/surface/SurfaceHarness.h"

using brxtest::TSurfaceHarness;

namespace {

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// What the label with its offsets and the margin needs at the surface's zoom, in pixels.
QSize Needed(const TSurfaceHarness &h)
{
    const TLabelPrint &d = *h.surface->LabelPrint();
    const double p = d.FDPI / 25.4 * h.surface->Zoom();
    return {static_cast<int>(RoundHalfEven(p * ((d.FLeft + d.FWidth).ToDouble() + 50))),
            static_cast<int>(RoundHalfEven(p * ((d.FTop + d.FHeight).ToDouble() + 50)))};
}

// The scroll bars' reach against what the label needs; empty when they agree.
QString ExtentBreach(const TSurfaceHarness &h)
{
    QCoreApplication::processEvents(); // the scroll bars come and go once the event loop runs
    const QSize needed = Needed(h);
    const QSize visible = h.box->viewport()->size();
    const QScrollBar *bars[] = {h.box->horizontalScrollBar(), h.box->verticalScrollBar()};
    const int want[] = {std::max(0, needed.width() - visible.width()), std::max(0, needed.height() - visible.height())};
    QString breach;
    for (int i = 0; i < 2; ++i) {
        const bool shown = bars[i]->isVisible();
        if (bars[i]->maximum() != want[i] || shown != (want[i] > 0))
            breach += QStringLiteral("%1 bar reaches %2 (%3), the label needs %4 beyond the view; ")
                          .arg(i == 0 ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                          .arg(bars[i]->maximum())
                          .arg(shown ? QStringLiteral("shown") : QStringLiteral("hidden"))
                          .arg(want[i]);
    }
    if (h.surface->width() < visible.width() || h.surface->height() < visible.height())
        breach += QStringLiteral("the surface %1x%2 leaves part of the view %3x%4 uncovered")
                      .arg(h.surface->width())
                      .arg(h.surface->height())
                      .arg(visible.width())
                      .arg(visible.height());
    return breach;
}

} // namespace

TEST(SurfaceExtent, FollowsTheLabelWhateverChangedIt)
{
    TSurfaceHarness h;
    h.SetZoom(1);
    h.show();
    ASSERT_EQ(ExtentBreach(h).toStdString(), "");
    TLabelPrint &d = h.document;
    const auto commit = [&](const std::function<void(TLabelPrint &)> &change) { CommitChange(d, &h.events, change); };
    d.SaveCurState();
    TLabelPrint other;
    other.FWidth = Mm(120);
    other.FHeight = Mm(90);
    other.FDPI = 203;
    const struct {
        const char *id;
        std::function<void()> step;
        const char *why;
    } cases[] = {
        {"label width typed", [&] { commit([](TLabelPrint &l) { l.FWidth = Mm(200); }); },
         "the rest of a wider label must be reachable"},
        {"label height typed", [&] { commit([](TLabelPrint &l) { l.FHeight = Mm(150); }); }, "likewise downwards"},
        {"offsets typed",
         [&] {
             commit([](TLabelPrint &l) {
                 l.FLeft = Mm(30);
                 l.FTop = Mm(25);
             });
         },
         "the label starts further in"},
        {"resolution raised", [&] { commit([](TLabelPrint &l) { l.FDPI = 600; }); },
         "a paper setup with another printer draws the label larger"},
        {"undo", [&] { commit([](TLabelPrint &l) { l.UnDo(); }); }, "the resolution goes back: so does the extent"},
        {"redo", [&] { commit([](TLabelPrint &l) { l.ReDo(); }); }, "and forward again"},
        {"label made small",
         [&] {
             commit([](TLabelPrint &l) {
                 l.FWidth = Mm(5);
                 l.FHeight = Mm(5);
                 l.FLeft = Mm(0);
                 l.FTop = Mm(0);
                 l.FDPI = 100;
             });
         },
         "nothing lies beyond the view: no scroll bar is left over"},
        {"zoom", [&] { h.SetZoom(3); }, "the zoom's notice lays the surface out"},
        {"window smaller", [&] { h.resize(300, 200); }, "the view shrinks: the bars reach the rest"},
        {"window larger", [&] { h.resize(1400, 1000); }, "the view grows past the label: the surface fills it"},
        {"automatic label width",
         [&] {
             commit([&](TLabelPrint &l) {
                 l.FAutoWidth = true;
                 h.Add(QStringLiteral("TLabelRect"), 150, 1, 30, 3);
             });
             h.surface->repaint();
         },
         "drawing widens the label to its items (to 185 mm): the surface follows once the drawing is done"},
        {"another document", [&] { emit h.events.DocumentReplaced(&other); }, "its own size and resolution"},
    };
    for (const auto &c : cases) {
        c.step();
        EXPECT_EQ(ExtentBreach(h).toStdString(), "") << c.id << ": " << c.why;
    }
    emit h.events.DocumentReplacing(&other);
    emit h.events.DocumentReplaced(&h.document);
}
