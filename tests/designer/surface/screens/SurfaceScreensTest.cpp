// The design surface as a person sees it: the golden label (every item kind) with both
// rulers, on a real X server, at 100 % and 250 %. Each screenshot is kept beside the tests
// and compared within a tolerance: fonts may place an anti-aliased edge a pixel apart.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "designer/base/DocumentCommit.h"
#include "engine/items/LabelBar2D.h"
#include "tests/designer/surface/SurfaceHarness.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/ScreenshotSupport.h"
#include "tests/support/TestSupport.h"

using brxtest::Screenshot;
using brxtest::TSurfaceHarness;

TEST(SurfaceScreens, GoldenLabelWithRulers)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    struct {
        const char *name;
        double zoom;
    } cases[] = {{"surface-100.png", 1.0}, {"surface-250.png", 2.5}};
    for (const auto &c : cases) {
        TSurfaceHarness h(QSize(900, 600));
        ASSERT_TRUE(h.document.LoadFromFile(QStringLiteral(BRX_FIXTURES_DIR "/engine/golden.qzd")));
        h.document.UpdateTextValue();
        h.document.UpdatePicBits();
        h.SetZoom(c.zoom);
        emit h.events.ItemsChanged();
        brxtest::ExpectLikeKeptScreenshot(h, QString::fromLatin1(c.name));
    }
}

// Real pointer input from the X server (xdotool), in the order X and Qt deliver it: a click
// selects what lies under the pointer, a drag moves it with one undo state, a double click
// where no item lies opens the paper setup.
TEST(SurfaceScreens, RealPointerInput)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TSurfaceHarness h(QSize(900, 600));
    ASSERT_TRUE(h.document.LoadFromFile(QStringLiteral(BRX_FIXTURES_DIR "/engine/golden.qzd")));
    h.SetZoom(1);
    h.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
    h.activateWindow();
    QTest::qWait(200);
    // The picture: no later item lies over its centre (the label's frame, a shape, lies over
    // the items before it).
    TLabelItem *picture = h.document.FItems[5].get();
    ASSERT_EQ(picture->ClassName(), QStringLiteral("TLabelPic"));
    auto global = [&h](double xMm, double yMm) { return h.surface->mapToGlobal(h.At(xMm, yMm)); };
    auto xdotool = [](const QStringList &args) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(QLatin1Char(' ')).toStdString();
    };
    const QRectF box = picture->ItemRect();
    const QPoint centre = global(box.center().x(), box.center().y());
    xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
    QTest::qWait(100);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(brxtest::WaitFor([&] { return h.document.CurPrintItem == picture; }));

    // A second press within the double-click time would be a double click (the picture store).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const qsizetype snapshots = h.document.listContent.size();
    const TFixed left = picture->Left();
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(100);
    for (int step = 1; step <= 4; ++step) {
        xdotool({QStringLiteral("mousemove"), QString::number(centre.x() + 10 * step), QString::number(centre.y())});
        QTest::qWait(50);
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(brxtest::WaitFor([&] { return h.document.listContent.size() == snapshots + 1; }))
        << h.dialogs.opened.join(QLatin1Char(',')).toStdString();
    EXPECT_NEAR((picture->Left() - left).ToDouble(), 40 / h.PixelsPerMm(), 0.01);

    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QPoint empty = global(-1, 30); // beside the label: nothing there
    xdotool({QStringLiteral("mousemove"), QString::number(empty.x()), QString::number(empty.y())});
    QTest::qWait(100);
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
    EXPECT_TRUE(brxtest::WaitFor([&] { return h.dialogs.opened == QStringList{QStringLiteral("paper")}; }))
        << h.dialogs.opened.join(QLatin1Char(',')).toStdString();
}

// The label made wider and taller through the commit path, as the paper frame's entries and
// an undo of a paper setup make it: the scroll bars reach its far corner, which then shows in
// the middle of the view, white inside and the surface beyond. The pictures before and after
// land in the build folder to be looked at.
TEST(SurfaceScreens, ScrollBarsReachALabelMadeLarger)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TSurfaceHarness h(QSize(900, 600));
    ASSERT_TRUE(h.document.LoadFromFile(QStringLiteral(BRX_FIXTURES_DIR "/engine/golden.qzd")));
    h.document.UpdateTextValue();
    h.document.UpdatePicBits();
    h.SetZoom(1);
    Screenshot(h).save(QStringLiteral(BRX_BINARY_DIR "/surface-before-larger.png"));
    CommitChange(h.document, &h.events, [](TLabelPrint &d) {
        d.FWidth = TFixed::FromInt(200);
        d.FHeight = TFixed::FromInt(120);
    });
    QCoreApplication::processEvents();
    const QPoint corner = h.At(200, 120);
    const QSize view = h.box->viewport()->size();
    const struct {
        QScrollBar *bar;
        int wanted;
    } scrolls[] = {{h.box->horizontalScrollBar(), corner.x() - view.width() / 2},
                   {h.box->verticalScrollBar(), corner.y() - view.height() / 2}};
    for (const auto &s : scrolls) {
        s.bar->setValue(s.wanted);
        EXPECT_EQ(s.bar->value(), s.wanted) << "the bar stops short at " << s.bar->maximum();
    }
    const QImage shot = Screenshot(h);
    shot.save(QStringLiteral(BRX_BINARY_DIR "/surface-larger-scrolled.png"));
    const QPoint shown = h.surface->mapTo(&h, corner);
    EXPECT_EQ(shot.pixelColor(shown - QPoint(20, 20)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(shown + QPoint(20, 20)), QColor(188, 208, 219));
}

// Each bar read as a user reads it: its dark part is the thumb, and it sits at the end of
// the bar where the view is on the label; at the start and, scrolled through, at the far end.
TEST(SurfaceScreens, TheThumbIsTheDarkPartOfEachBarWhereTheViewIs)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    TSurfaceHarness h(QSize(900, 600));
    ASSERT_TRUE(h.document.LoadFromFile(QStringLiteral(BRX_FIXTURES_DIR "/engine/golden.qzd")));
    h.SetZoom(1);
    for (const bool atEnd : {false, true}) {
        for (QScrollBar *bar : {h.box->horizontalScrollBar(), h.box->verticalScrollBar()})
            bar->setValue(atEnd ? bar->maximum() : 0);
        const QImage shot = Screenshot(h);
        for (const QScrollBar *bar : {h.box->horizontalScrollBar(), h.box->verticalScrollBar()}) {
            const bool across = bar->orientation() == Qt::Horizontal;
            SCOPED_TRACE(std::string(across ? "horizontal" : "vertical") + (atEnd ? " at the end" : " at the start"));
            ASSERT_TRUE(bar->isVisible());
            // Just inside each end of the track, past the arrow, on the bar's middle line.
            const int arrow = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
            const int length = across ? bar->width() : bar->height();
            const int middle = (across ? bar->height() : bar->width()) / 2;
            const auto shade = [&](int along) {
                const QPoint at = bar->mapTo(&h, across ? QPoint(along, middle) : QPoint(middle, along));
                return qGray(shot.pixel(at));
            };
            const int start = shade(arrow + 6);
            const int end = shade(length - arrow - 7);
            if (atEnd)
                EXPECT_LT(end, start) << "the dark part must lie at the far end";
            else
                EXPECT_LT(start, end) << "the dark part must lie at the start";
        }
    }
}

namespace {

// A 75 x 30 mm label at 300 dpi with two-dimensional symbols whose encoders refuse their
// texts, shown at 100 % in English.
void ShowRefusedSymbols(TSurfaceHarness &h, const std::vector<std::pair<TbcBarcode2DType, QString>> &symbols)
{
    h.document.FWidth = TFixed::FromInt(75);
    h.document.FHeight = TFixed::FromInt(30);
    double left = 3;
    for (const auto &[type, text] : symbols) {
        auto *bar = static_cast<TLabelBar2D *>(h.Add(QStringLiteral("TLabelBar2D"), left, 3, 22, 22));
        bar->FBarcodeType = type;
        bar->SetText(text);
        left += 24;
    }
    h.document.SelectNo();
    h.SetZoom(1);
    emit h.events.ItemsChanged();
}

} // namespace

// What a user sees of a Data Matrix text its code page lacks and of a QR text no version
// holds: the reason in red at the screen's own letter size, wrapped inside each item.
TEST(SurfaceScreens, RefusedDataMatrixAndQRShowTheirReason)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    TSurfaceHarness h(QSize(900, 400));
    ShowRefusedSymbols(h, {{bcCodeDataMatrix, QStringLiteral("标签")}, {bcCodeQR, QString(8000, QLatin1Char('7'))}});
    brxtest::ExpectLikeKeptScreenshot(h, QStringLiteral("surface-refused-dm-qr-100.png"));
}

// PDF417 texts its encoder refuses (too big, empty) and a module width of 0: the surface
// paints them with their reasons, and the paint never raises.
TEST(SurfaceScreens, RefusedPdf417ShowsItsReason)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    TSurfaceHarness h(QSize(900, 400));
    ShowRefusedSymbols(h, {{bcCodePDF417, QString(2000, QLatin1Char('x'))}, {bcCodePDF417, QString()}});
    auto *zeroWidth = static_cast<TLabelBar2D *>(h.Add(QStringLiteral("TLabelBar2D"), 51, 3, 22, 22));
    zeroWidth->FBarcodeType = bcCodePDF417;
    zeroWidth->FPDFPixelWidth = 0;
    h.document.SelectNo();
    brxtest::ExpectLikeKeptScreenshot(h, QStringLiteral("surface-refused-pdf417-100.png"));
}
