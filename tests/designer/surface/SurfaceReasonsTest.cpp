// Why an item cannot draw, as the surface shows it: the whole reason, readable at the zoom a
// label opens at, whatever the size of the item; inside the item where it fits, in a note
// beside it where it does not, and again in the tooltip and the status bar while the pointer
// is over the item. Before, the reason was wrapped inside the item and cut at its edge: a
// Code 128 in a 20 x 12 mm item read "... 40.3 mm" and stopped before the 20.0 mm the item
// gives.
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

#include "barcode/refusal/BarcodeRefusal.h"
#include "engine/items/LabelBar1D.h"
#include "tests/designer/surface/SurfaceHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::TSurfaceHarness;

namespace {

// An item that refuses to draw with a given reason, as a symbol whose encoder refuses does.
class TRefusingItem : public TLabelItem {
public:
    TRefusingItem(TLabelPrint *owner, TBarcodeRefusal refusal) : TLabelItem(owner), FRefusal(std::move(refusal)) {}
    QString ClassName() const override { return QStringLiteral("TRefusingItem"); }
    std::unique_ptr<TLabelItem> Copy() const override { return std::make_unique<TRefusingItem>(Owner(), FRefusal); }
    bool CheckContent(QString *error) const override
    {
        // In the language of the moment, as the encoders' refusals are.
        *error = RefusalText(FRefusal);
        return false;
    }

private:
    TBarcodeRefusal FRefusal;
};

// Every reason an encoder gives, with values of the kind it names.
// clang-format off
const TBarcodeRefusal kEveryRefusal[] = {
    {TBarcodeReason::NotNumeric, {QStringLiteral("EAN-13"), QStringLiteral("A")}},
    {TBarcodeReason::UnknownSymbology, {QStringLiteral("99")}},
    {TBarcodeReason::PatternFault, {}},
    {TBarcodeReason::TooManyDigits, {QStringLiteral("EAN-8"), QStringLiteral("8"), QStringLiteral("9")}},
    {TBarcodeReason::DigitPairs, {QStringLiteral("ITF")}},
    {TBarcodeReason::BadCharacter, {QStringLiteral("Code 39"), QStringLiteral("a")}},
    {TBarcodeReason::StartStopInside, {QStringLiteral("Codabar"), QStringLiteral("A")}},
    {TBarcodeReason::CannotEncode, {QStringLiteral("Code 128")}},
    {TBarcodeReason::EmptyText, {QStringLiteral("PDF417")}},
    {TBarcodeReason::TextTooBig, {QStringLiteral("QR Code")}},
    {TBarcodeReason::TextTooBigForSize, {QStringLiteral("24 x 24")}},
    {TBarcodeReason::CodePageUnsupported, {QStringLiteral("936")}},
    {TBarcodeReason::CodePageLacks, {QStringLiteral("1252")}},
    {TBarcodeReason::ShiftJisLacks, {}},
    {TBarcodeReason::ModuleSize, {QStringLiteral("0"), QStringLiteral("3")}},
    {TBarcodeReason::NoRoom, {}},
    {TBarcodeReason::WrongCheckDigit, {QStringLiteral("EAN-13"), QStringLiteral("1"), QStringLiteral("2")}},
    {TBarcodeReason::BarsTooNarrow, {QStringLiteral("Code 128"), QStringLiteral("40.3"), QStringLiteral("300"),
                                     QStringLiteral("20.0")}},
    {TBarcodeReason::PastLabelEdge, {QStringLiteral("Code 128"), QStringLiteral("12.5")}},
};
// clang-format on

bool IsRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

int RedPixels(const QImage &image, const QRect &area)
{
    int red = 0;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            red += IsRed(image.pixelColor(x, y)) ? 1 : 0;
    return red;
}

// A 100 x 60 mm label at 300 dpi at 55 %, the zoom it opens at on a laptop's screen, the
// whole label in view.
struct TOpenedLabel {
    TOpenedLabel() : h(QSize(760, 480))
    {
        h.document.FWidth = h.document.FPaperWidth = TFixed::FromInt(100);
        h.document.FHeight = h.document.FPaperHeight = TFixed::FromInt(60);
    }
    TLabelItem &Add(std::unique_ptr<TLabelItem> item, const QRectF &mm)
    {
        item->SetLeft(TFixed::FromDouble(mm.left()));
        item->SetTop(TFixed::FromDouble(mm.top()));
        item->SetWidth(TFixed::FromDouble(mm.width()));
        item->SetHeight(TFixed::FromDouble(mm.height()));
        return *h.document.AddItem(std::move(item));
    }
    QImage Shown()
    {
        h.document.SelectNo();
        h.SetZoom(0.55);
        h.show();
        return h.surface->grab().toImage();
    }
    TSurfaceHarness h;
};

// What the user reads of `reason` on the surface, as failures to report: nothing when the
// whole reason is written, every line within its box as the surface's font measures it, at
// the letters' own size, on the surface, with ink where the lines are.
QStringList WholeOnTheSurface(const TSurfaceHarness &h, const QImage &shot, const QString &reason)
{
    QStringList failures;
    const QList<TShownRefusal> &shown = h.surface->ShownRefusals();
    if (shown.size() != 1)
        return {QStringLiteral("%1 reasons shown, not one").arg(shown.size())};
    const TShownRefusal &refusal = shown.front();
    const TRefusalPlace &place = refusal.Place;
    if (refusal.Reason != reason)
        failures << QStringLiteral("the reason shown is another: ") + refusal.Reason;
    if (place.Lines.join(QString()) != reason)
        failures << QStringLiteral("the lines do not make the whole reason: ") + place.Lines.join(QLatin1Char('|'));
    const QFont font = RefusalFont(h.surface->font());
    if (font.pixelSize() != kRefusalTextPixels)
        failures << QStringLiteral("letters of %1 pixels").arg(font.pixelSize());
    const QFontMetricsF metrics(font);
    for (const QString &line : place.Lines) {
        const double width = metrics.horizontalAdvance(line.trimmed());
        if (width > place.Text.width() + 1)
            failures << QStringLiteral("\"%1\" is %2 px wide in %3 px").arg(line).arg(width).arg(place.Text.width());
    }
    if (place.Lines.size() * metrics.lineSpacing() > place.Text.height() + 1)
        failures << QStringLiteral("%1 lines do not fit %2 px").arg(place.Lines.size()).arg(place.Text.height());
    if (!place.Box.contains(place.Text))
        failures << QStringLiteral("the lines stand outside their box");
    if (!QRectF(h.surface->rect()).contains(place.Box))
        failures << QStringLiteral("the box reaches past the surface");
    if (place.Inside != refusal.Item.contains(place.Box))
        failures << QStringLiteral("a note said to be inside the item, or the other way round");
    // Ink on the text's lines, the note's frame aside.
    if (RedPixels(shot, place.Text.toAlignedRect().adjusted(1, 1, -1, -1)) < 20 * place.Lines.size())
        failures << QStringLiteral("too little red where the lines are");
    return failures;
}

} // namespace

// Every reason an encoder gives, in a 20 x 12 mm and a 5 x 5 mm item near the label's top left
// corner and at its bottom right one, in Korean and in English: the whole reason on the
// surface. A 60 x 40 mm item holds its reason itself.
TEST(SurfaceReasons, EveryReasonIsWholeOnTheSurfaceWhateverTheItemsSize)
{
    enum TWhere { InItsNote, InTheItem, WhereItFits };
    const struct {
        const char *id;
        QRectF mm;
        TWhere where;
    } places[] = {
        {"20 x 12 mm near the top left corner", QRectF(10, 10, 20, 12), WhereItFits},
        {"20 x 12 mm at the bottom right corner", QRectF(79, 47, 20, 12), WhereItFits},
        {"5 x 5 mm near the top left corner", QRectF(10, 10, 5, 5), InItsNote},
        {"5 x 5 mm at the bottom right corner", QRectF(94, 54, 5, 5), InItsNote},
        {"5 x 5 mm at the top right corner", QRectF(94, 0, 5, 5), InItsNote},
        {"60 x 40 mm", QRectF(10, 10, 60, 40), InTheItem},
    };
    for (const char *language : {"Korean.txt", "english.txt"}) {
        const brxtest::TLanguageScope scope{QLatin1String(language)};
        for (const TBarcodeRefusal &refusal : kEveryRefusal) {
            for (const auto &at : places) {
                TOpenedLabel label;
                label.Add(std::make_unique<TRefusingItem>(&label.h.document, refusal), at.mm);
                const QImage shot = label.Shown();
                const QString reason = RefusalText(refusal);
                SCOPED_TRACE(testing::Message() << language << ", reason " << static_cast<int>(refusal.Reason) << " in "
                                                << at.id << ": " << reason.toStdString());
                const QStringList failures = WholeOnTheSurface(label.h, shot, reason);
                EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
                ASSERT_EQ(label.h.surface->ShownRefusals().size(), 1);
                if (at.where != WhereItFits) {
                    EXPECT_EQ(label.h.surface->ShownRefusals().front().Place.Inside, at.where == InTheItem);
                }
            }
        }
    }
}

// The reason a user met cut: a Code 128 with PrintBetter off in a 20 x 12 mm item on a
// 100 x 60 mm label at 55 %, in Korean; the item's own 20.0 mm is read, also in a 5 x 5 mm item.
TEST(SurfaceReasons, ACode128TooNarrowForItsBarsSaysWhatTheItemGives)
{
    const brxtest::TLanguageScope korean{QStringLiteral("Korean.txt")};
    for (const QRectF &mm : {QRectF(40, 24, 20, 12), QRectF(40, 24, 5, 5)}) {
        TOpenedLabel label;
        auto &bar = static_cast<TLabelBar1D &>(
            label.Add(CreateLabelItem(QStringLiteral("TLabelBar1D"), &label.h.document), mm));
        bar.SetBarcodeType(bcCode128B);
        bar.SetPrintBetter(false);
        bar.SetText(QStringLiteral("ABCDEFGHIJKLMNOPQRST0123456789"));
        const QImage shot = label.Shown();
        const QString reason = bar.DrawRefusal();
        SCOPED_TRACE(testing::Message() << mm.width() << " x " << mm.height() << " mm: " << reason.toStdString());
        ASSERT_FALSE(reason.isEmpty()) << "the symbol draws";
        const QString gives = QString::number(mm.width(), 'f', 1);
        EXPECT_TRUE(reason.contains(gives)) << "the reason names what the item gives";
        const QStringList failures = WholeOnTheSurface(label.h, shot, reason);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(label.h.surface->ShownRefusals().front().Place.Lines.join(QString()).contains(gives));
    }
}

namespace {

// What the status bar shows, from the status tips the surface sends up to its window, as a
// main window's status bar takes them.
struct TStatusBar : QObject {
    QString shown;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StatusTip)
            shown = static_cast<QStatusTipEvent *>(event)->tip();
        return false;
    }
};

} // namespace

// With the pointer over a refused item, or over its note, the tooltip and the status bar give
// the whole reason; elsewhere neither does, and the status bar is cleared when the pointer
// leaves.
TEST(SurfaceReasons, TheTooltipAndTheStatusBarGiveTheWholeReason)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    const TBarcodeRefusal refusal{
        TBarcodeReason::BarsTooNarrow,
        {QStringLiteral("Code 128"), QStringLiteral("40.3"), QStringLiteral("300"), QStringLiteral("5.0")}};
    TOpenedLabel label;
    label.Add(std::make_unique<TRefusingItem>(&label.h.document, refusal), QRectF(20, 20, 5, 5));
    label.Shown();
    TStatusBar status;
    label.h.installEventFilter(&status);
    const QString reason = RefusalText(refusal);
    ASSERT_EQ(label.h.surface->ShownRefusals().size(), 1);
    const TShownRefusal shown = label.h.surface->ShownRefusals().front();
    ASSERT_FALSE(shown.Place.Inside);
    const struct {
        const char *id;
        QPoint at;
        bool over; // the pointer is over the item or its note
    } cases[] = {
        {"on the item", shown.Item.center().toPoint(), true},
        {"on the label beside it", label.h.At(60, 10), false},
        {"on the note", shown.Place.Box.center().toPoint(), true},
        {"on the label again", label.h.At(80, 50), false},
        {"from the note onto its item", shown.Item.center().toPoint(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        QTest::mouseMove(label.h.surface, c.at);
        QCoreApplication::processEvents();
        EXPECT_EQ(status.shown, c.over ? reason : QString());
        QHelpEvent help(QEvent::ToolTip, c.at, label.h.surface->mapToGlobal(c.at));
        QCoreApplication::sendEvent(label.h.surface, &help);
        if (c.over) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), reason);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) << "a tooltip stays";
        }
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label.h.surface, &leave);
    EXPECT_EQ(status.shown, QString()) << "the status bar is cleared when the pointer leaves";
}

// A note reaches beside its item over the label and the surface around it: painting only a
// part of the surface (a rubber band's strip, a strip scrolled into view) that holds part of a
// note and not its item still writes that part of the note, so the note never shows cut.
TEST(SurfaceReasons, APartOfTheSurfaceHoldingOnlyANoteStillShowsIt)
{
    const brxtest::TLanguageScope english{QStringLiteral("english.txt")};
    TOpenedLabel label;
    label.Add(std::make_unique<TRefusingItem>(
                  &label.h.document,
                  TBarcodeRefusal{TBarcodeReason::PastLabelEdge, {QStringLiteral("Code 128"), QStringLiteral("12.5")}}),
              QRectF(10, 10, 5, 5));
    const QImage whole = label.Shown();
    ASSERT_EQ(label.h.surface->ShownRefusals().size(), 1);
    const TRefusalPlace place = label.h.surface->ShownRefusals().front().Place;
    ASSERT_FALSE(place.Inside);
    // The note's lower half alone, away from the item.
    const QRect part = place.Box.toAlignedRect().adjusted(0, place.Box.height() / 2, 0, 0);
    ASSERT_FALSE(part.intersects(label.h.surface->ShownRefusals().front().Item.toAlignedRect()));
    QImage partly(label.h.surface->size(), QImage::Format_RGB32);
    partly.fill(Qt::black);
    label.h.surface->render(&partly, part.topLeft(), QRegion(part));
    const QImage expected = whole.copy(part);
    EXPECT_EQ(partly.copy(part), expected) << "the part of the note painted alone differs from the whole note";
    EXPECT_GT(RedPixels(expected, expected.rect()), 20);
    EXPECT_EQ(label.h.surface->ShownRefusals().size(), 1) << "the reasons shown stay as they were";
}
