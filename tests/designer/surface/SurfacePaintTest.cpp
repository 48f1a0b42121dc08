// What the surface shows and keeps in step: the drawing at the zoom with the selection on
// top, no work without a zoom, the rulers' marks and origins, the frame in front of the
// property panel, and texts recomputed once per idle moment however often a walk announces.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "designer/base/DesignEvents.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelText.h"
#include "tests/designer/surface/SurfaceHarness.h"
#include "tests/support/FixedBox.h"
#include "tests/support/LanguageSupport.h"

using brxtest::TSurfaceHarness;

namespace {

const QColor kSurfaceColour(188, 208, 219);

QImage Grab(TSurfaceHarness &h)
{
    h.show();
    return h.surface->grab().toImage();
}

} // namespace

TEST(SurfacePaint, LabelItemsAndSelectionAtTheZoom)
{
    struct {
        const char *id;
        double zoom;
    } cases[] = {{"100 %", 1.0}, {"250 %", 2.5}, {"50 %", 0.5}};
    for (const auto &c : cases) {
        TSurfaceHarness h;
        h.document.FLeft = TFixed::FromInt(4);
        h.document.FTop = TFixed::FromInt(2);
        TLabelItem *rect = h.Add(QStringLiteral("TLabelRect"), 5, 5, 10, 6);
        h.document.SelectNo();
        h.SetZoom(c.zoom);
        const QImage image = Grab(h);
        // Outside the label: the surface's colour; inside, away from items: white.
        EXPECT_EQ(image.pixelColor(h.At(-2, -1)), kSurfaceColour) << c.id;
        EXPECT_EQ(image.pixelColor(h.At(30, 20)), QColor(Qt::white)) << c.id;
        // The rectangle's border is drawn (dark) where its left edge is.
        EXPECT_LT(image.pixelColor(h.At(5, 8)).lightness(), 128) << c.id;

        rect->SetSelected(true);
        const QImage selected = Grab(h);
        EXPECT_NE(selected.pixelColor(h.At(5, 5) + QPoint(-2, -2)), image.pixelColor(h.At(5, 5) + QPoint(-2, -2)))
            << c.id << ": a handle at the corner";
    }
}

TEST(SurfacePaint, NoZoomNoDocumentOrHugeDpiPaintsSafely)
{
    TSurfaceHarness noZoom;
    noZoom.Add(QStringLiteral("TLabelRect"), 5, 5, 10, 6);
    noZoom.surface->resize(300, 200);
    const QImage blank = Grab(noZoom);
    EXPECT_EQ(blank.pixelColor(10, 10), kSurfaceColour);

    TSurfaceHarness huge;
    huge.document.FDPI = 9600;
    huge.document.FWidth = TFixed::FromInt(400);
    huge.document.FHeight = TFixed::FromInt(300);
    huge.SetZoom(0.05); // the whole label in view: at zoom 1 it would be 170 million pixels
    const QImage capped = Grab(huge);
    EXPECT_EQ(capped.pixelColor(huge.At(200, 150)), QColor(Qt::white));

    TSurfaceHarness none;
    none.surface->SetLabelPrint(nullptr);
    none.surface->SetZoom(1);
    none.surface->resize(300, 200);
    EXPECT_EQ(Grab(none).pixelColor(10, 10), kSurfaceColour);
}

TEST(SurfacePaint, RulersMarkTheCurrentItem)
{
    struct {
        const char *id;
        const char *className;
        int escapement;
        bool rightAlign;
        bool shown;
        double xStart, xLength, yStart, yLength;
    } cases[] = {
        {"no current item", nullptr, 0, false, false, 0, 0, 0, 0},
        {"shape: its rectangle", "TLabelRect", 0, false, true, 5, 20, 7, 5},
        {"text turned 90: above its top", "TLabelText", 90, false, true, 5, 5, 7, -20},
        {"right-aligned text: left of its left", "TLabelText", 0, true, true, 5, -20, 7, 5},
    };
    for (const auto &c : cases) {
        TSurfaceHarness h;
        h.SetZoom(1);
        if (c.className) {
            TLabelItem *item = h.Add(QString::fromLatin1(c.className), 5, 7, 20, 5);
            brxtest::KeepBoxAsGiven(*item);
            if (auto *text = dynamic_cast<TLabelText *>(item)) {
                text->SetEscapement(c.escapement);
                text->SetRightAlign(c.rightAlign);
                item->SetWidth(TFixed::FromInt(20));
                item->SetHeight(TFixed::FromInt(5));
            }
        }
        emit h.events.ItemsChanged();
        EXPECT_EQ(h.rulerX->BlackAreaShown(), c.shown) << c.id;
        EXPECT_NEAR(h.rulerX->BlackAreaStart(), c.xStart, 1e-4) << c.id;
        EXPECT_NEAR(h.rulerX->BlackAreaLength(), c.xLength, 1e-4) << c.id;
        EXPECT_NEAR(h.rulerY->BlackAreaStart(), c.yStart, 1e-4) << c.id;
        EXPECT_NEAR(h.rulerY->BlackAreaLength(), c.yLength, 1e-4) << c.id;
    }
}

TEST(SurfacePaint, RulerOriginsFollowTheLabelOffsets)
{
    TSurfaceHarness h;
    h.document.FLeft = TFixed::FromInt(4);
    h.document.FTop = TFixed::FromDouble(2.5);
    h.SetZoom(2);
    EXPECT_EQ(h.rulerX->Offset(), 94); // 94.488
    EXPECT_EQ(h.rulerY->Offset(), 59); // 59.055
}

TEST(SurfacePaint, PropertyPanelShowsTheFrameOfTheCurrentItem)
{
    struct {
        const char *className;
        const char *frameKey;
        const char *caption;
        bool bindsItem;
    } cases[] = {
        {nullptr, "TLabelPrint", "属性-纸张标签", false},        {"TLabelLine", "TLabelLine", "属性-直线", true},
        {"TLabelRect", "TLabelRect", "属性-形状", true},         {"TLabelText", "TLabelText", "属性-文本", true},
        {"TLabelBar1D", "TLabelBar1D", "属性-条码", true},       {"TLabelBar2D", "TLabelBar2D", "属性-二维码", true},
        {"TLabelPic", "TLabelPic", "属性-图片", true},           {"TLabelPdf", "TLabelPdf", "属性-PDF", true},
        {"TLabelConvert", "TLabelConvert", "属性-反显块", true}, {"TLabelGrid", "TLabelGrid", "属性-表格", true},
    };
    for (const auto &c : cases) {
        TSurfaceHarness h;
        TLabelItem *item = c.className ? h.Add(QString::fromLatin1(c.className), 5, 5, 10, 10) : nullptr;
        emit h.events.SelectionChanged();
        EXPECT_EQ(h.panel.frameKey, QString::fromLatin1(c.frameKey));
        EXPECT_EQ(h.panel.caption, QString::fromUtf8(c.caption)) << c.frameKey;
        EXPECT_EQ(h.panel.item, c.bindsItem ? item : nullptr) << c.frameKey;
    }
}

TEST(SurfacePaint, CaptionsFollowTheLanguageSection)
{
    const QString file = QDir::temp().filePath(QStringLiteral("brx-surface-lang.txt"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<Language><PropertyHolder><PropText>Property - Text</PropText></PropertyHolder></Language>");
    }
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(file));
    TGLang *const saved = gLang;
    gLang = &lang;
    TSurfaceHarness h;
    h.Add(QStringLiteral("TLabelText"), 5, 5, 10, 10);
    emit h.events.SelectionChanged();
    EXPECT_EQ(h.panel.caption, QStringLiteral("Property - Text"));
    EXPECT_EQ(h.surface->Texts().sMsgPropShape, QStringLiteral("属性-形状")); // a missing key
    gLang = saved;
    QFile::remove(file);
}

// A record walk announces every record; the texts are recomputed once, when idle, and then
// show the value current at that moment.
TEST(SurfacePaint, TextsRecomputeOncePerIdleMoment)
{
    TSurfaceHarness h;
    h.SetZoom(1);
    h.document.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A0")));
    TLabelItem *text = h.Add(QStringLiteral("TLabelText"), 5, 5, 10, 10);
    text->SetText(QStringLiteral("[#%Lot%#]"));
    h.document.UpdateTextValue();
    ASSERT_EQ(text->TextValue(), QStringLiteral("A0"));
    for (int i = 1; i <= 1000; ++i) {
        h.document.SetParaValue(QStringLiteral("Lot"), QStringLiteral("A%1").arg(i));
        emit h.events.TextsChanged();
    }
    EXPECT_EQ(text->TextValue(), QStringLiteral("A0")); // nothing recomputed during the walk
    QCoreApplication::processEvents();
    EXPECT_EQ(text->TextValue(), QStringLiteral("A1000"));
}

// A replaced document is let go of before it is freed, and the new one is shown.
TEST(SurfacePaint, FollowsTheDocumentBeingReplaced)
{
    TSurfaceHarness h;
    h.SetZoom(1);
    auto replacement = std::make_unique<TLabelPrint>();
    emit h.events.DocumentReplacing(&h.document);
    EXPECT_EQ(h.surface->LabelPrint(), nullptr);
    EXPECT_EQ(Grab(h).pixelColor(h.At(30, 20)), kSurfaceColour) << "nothing drawn from the old document";
    emit h.events.DocumentReplaced(replacement.get());
    EXPECT_EQ(h.surface->LabelPrint(), replacement.get());
    EXPECT_EQ(Grab(h).pixelColor(h.At(30, 20)), QColor(Qt::white));
    emit h.events.DocumentReplacing(replacement.get());
    replacement.reset();
    Grab(h);
}

namespace {

bool IsRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

// The red pixels of `image` inside and outside `area`, their bounds, and the height of the
// first line of them (the rows from the topmost red row down to the first row without red).
struct TRedInk {
    int inside = 0;
    int outside = 0;
    QRect bounds;
    int firstLineHeight = 0;
};

TRedInk RedInk(const QImage &image, const QRect &area)
{
    TRedInk ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsRed(image.pixelColor(x, y)))
                continue;
            if (area.contains(x, y)) {
                ++ink.inside;
                ink.bounds |= QRect(x, y, 1, 1);
            } else {
                ++ink.outside;
            }
        }
    }
    for (int y = ink.bounds.top(); ink.inside > 0 && y <= ink.bounds.bottom(); ++y) {
        bool red = false;
        for (int x = ink.bounds.left(); x <= ink.bounds.right() && !red; ++x)
            red = IsRed(image.pixelColor(x, y));
        if (!red)
            break;
        ++ink.firstLineHeight;
    }
    return ink;
}

} // namespace

// A barcode item whose encoder refuses its content, whose settings would make an empty
// symbol, or whose linear symbol could not print whole, is painted with the reason: the paint
// never raises (a raised paint brings an error box back every time the one before closes), the
// reason is text at the screen's own size at every zoom, and it stays within the item, or
// within the note beside it where the item is too small to hold it at the zoom.
TEST(SurfacePaint, ItemThatCannotDrawShowsWhyReadablyAndNeverRaises)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const auto bar2D = [](TbcBarcode2DType type, const QString &text, int pdfPixelWidth) {
        return [=](TSurfaceHarness &h) {
            auto *bar = static_cast<TLabelBar2D *>(h.Add(QStringLiteral("TLabelBar2D"), 5, 5, 25, 25));
            bar->FBarcodeType = type;
            bar->FPDFPixelWidth = pdfPixelWidth;
            bar->SetText(text);
        };
    };
    // 200 digits of interleaved 2 of 5 are 1408 modules: fitted to whole dots at 300 dpi they
    // run 119 mm past the 60 mm label; stretched over 25 mm they would be thinner than a dot.
    const auto bar1D = [](TbcBarcodeType type, const QString &text, bool printBetter) {
        return [=](TSurfaceHarness &h) {
            auto *bar = static_cast<TLabelBar1D *>(h.Add(QStringLiteral("TLabelBar1D"), 5, 5, 25, 25));
            bar->SetBarcodeType(type);
            bar->SetPrintBetter(printBetter);
            bar->SetText(text);
        };
    };
    const struct {
        const char *id;
        std::function<void(TSurfaceHarness &)> add;
    } cases[] = {
        {"PDF417 too big", bar2D(bcCodePDF417, QString(2000, QLatin1Char('x')), 2)},
        {"PDF417 empty", bar2D(bcCodePDF417, QString(), 2)},
        {"PDF417 bound to an empty parameter", bar2D(bcCodePDF417, QStringLiteral("[#%Code%#]"), 2)},
        {"PDF417 module width 0", bar2D(bcCodePDF417, QStringLiteral("4711"), 0)},
        {"Data Matrix without the code page's characters", bar2D(bcCodeDataMatrix, QStringLiteral("标签"), 2)},
        {"QR too long", bar2D(bcCodeQR, QString(8000, QLatin1Char('7')), 2)},
        {"EAN-13 with a wrong check digit", bar1D(bcCodeEAN13, QStringLiteral("4006381333932"), false)},
        {"EAN-13 of the wrong length", bar1D(bcCodeEAN13, QStringLiteral("59012341234567"), false)},
        {"Code 39 with a character it lacks", bar1D(bcCode39, QStringLiteral("ab-12"), false)},
        {"a linear symbol too long for the label", bar1D(bcCode_2_5_interleaved, QString(200, QLatin1Char('7')), true)},
        {"a linear symbol too narrow for its bars",
         bar1D(bcCode_2_5_interleaved, QString(200, QLatin1Char('7')), false)},
    };
    for (const auto &c : cases) {
        int lineHeight = -1;
        // A long label opens at a small zoom: the reason reads the same there.
        for (double zoom : {0.25, 0.5, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.id << " at zoom " << zoom);
            TSurfaceHarness h;
            h.document.FWidth = TFixed::FromInt(60);
            h.document.FHeight = TFixed::FromInt(40);
            h.document.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Code"), QString()));
            c.add(h);
            h.document.SelectNo();
            h.SetZoom(zoom);
            QImage image;
            EXPECT_NO_THROW(image = Grab(h));
            const QRect item(h.At(5, 5), h.At(30, 30));
            ASSERT_EQ(h.surface->ShownRefusals().size(), 1);
            const TRefusalPlace &place = h.surface->ShownRefusals().front().Place;
            if (place.Inside) {
                EXPECT_TRUE(QRectF(item).adjusted(-1, -1, 1, 1).contains(place.Box)) << "inside is within the item";
            }
            // A note's item is outlined in red as well.
            const QRect kept = place.Inside ? place.Box.toAlignedRect() : place.Box.toAlignedRect() | item;
            EXPECT_EQ(RedInk(image, kept).outside, 0) << "kept within the item or its note";
            // The lines, a note's red frame aside.
            const TRedInk ink = RedInk(image, place.Text.toAlignedRect());
            EXPECT_GT(ink.inside, 20) << "the reason is shown";
            // One line of text as the screen shows its own texts, whatever the zoom.
            EXPECT_GE(ink.firstLineHeight, 7);
            EXPECT_LE(ink.firstLineHeight, 20);
            // The words on the first line differ with the wrap (ascenders, descenders), the
            // letters do not.
            if (lineHeight >= 0) {
                EXPECT_NEAR(ink.firstLineHeight, lineHeight, 4) << "the same size at every zoom";
            }
            lineHeight = ink.firstLineHeight;
        }
    }
}
