// The engine's shared machinery: module widths, the digits test, errors, measuring and
// drawing at the four quarter turns.
#include <QPainter>
#include <gtest/gtest.h>

#include "LinearTestSupport.h"
#include "barcode/linear/Barcode.h"
#include "tests/support/RefusalSupport.h"

namespace {

// One text per symbology that encodes under it.
const char *const SampleText[bcBarcodeTypeCount] = {
    "12345",          "1234",
    "1234",           "CODE-39 $/+%",
    "Mixed case 39!", "Auto 1234567 mixed",
    "UPPER_A\t",      "lower b",
    "123456",         "CODE 93",
    "Code 93 ext!",   "1234567",
    "12345",          "A12-34$:/.+D",
    "1234567",        "590123412345",
    "03600029145",    "123456",
    "123456",         "12",
    "12345",          "&1;0101234567890128",
    "GS1 A",          "gs1 b",
    "1234",
};

// Turns Checksum on, which is off by default (see the defaults test), so every sample and case
// built here is encoded with the check digits its symbology adds.
TbcBarcode Engine(TbcBarcodeType typ, const std::string &text)
{
    TbcBarcode engine;
    engine.SetTyp(typ);
    engine.SetText(text);
    engine.SetChecksum(true);
    return engine;
}

// The reason MakeData refuses the text for; empty when it encodes.
std::string ErrorOf(TbcBarcode &engine)
{
    // MakeData reports a refusal by throwing EBarcodeError, and the tag turns it into text such as
    // "NotNumeric(PostNet,a)" that can be compared. Any other exception escapes and fails the
    // test.
    try {
        engine.MakeData();
    } catch (const EBarcodeError &e) {
        return brxtest::RefusalTag(e.Refusal());
    }
    return {};
}

// The gray value splits at 128 of 0..255, so slightly blended edge pixels still count on the side
// they are closer to.
bool IsDark(QRgb rgb)
{
    return qGray(rgb) < 128;
}

} // namespace

// Pins the constructor's defaults. Any setting a caller leaves untouched takes these values.
TEST(LinearEngine, DefaultsAreThoseTheItemReliesOn)
{
    TbcBarcode engine;
    EXPECT_EQ(engine.Modul(), 1);
    EXPECT_EQ(engine.Ratio(), 2.0);
    EXPECT_EQ(engine.Typ(), bcCodeEAN13);
    EXPECT_FALSE(engine.Checksum());
    EXPECT_EQ(engine.CheckSumMethod(), csmModulo10);
    EXPECT_EQ(engine.Angle(), 0.0);
    EXPECT_EQ(engine.Color(), QColor(255, 255, 255));
    EXPECT_EQ(engine.ColorBar(), QColor(0, 0, 0));
    EXPECT_EQ(engine.Font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(engine.Font().pointSize(), 9);
    EXPECT_TRUE(engine.Text().empty());
}

// The expected rows fit widths 1, R, R*3/2 and 2R, where R is the clamped ratio rounded half to
// even. For example, 3.0 gives 1, 3, 4, 6 because 4.5 rounds down to the even 4, and 0.5 gives R =
// 0, hence 1, 0, 0, 0. Code 39 is held within 2..3, Interleaved matrix raises 2.0 to 2.25, and
// Code 128 and Code 93 keep their value.
TEST(LinearEngine, RatioIsClampedByTypeAndStaysClamped)
{
    struct Case {
        TbcBarcodeType Typ;
        const char *Text;
        double Ratio;
        double Clamped;
        std::array<int8_t, 4> Modules;
    };
    const Case cases[] = {
        {bcCode39, "A", 1.5, 2.0, {1, 2, 3, 4}},  {bcCode39, "A", 3.5, 3.0, {1, 3, 4, 6}},
        {bcCode128, "A", 2.5, 2.5, {1, 2, 3, 4}}, // [2.5] is 2: halves go to the even neighbour
        {bcCode128, "A", 3.5, 3.5, {1, 4, 6, 8}}, {bcCode_2_5_matrix, "1", 2.0, 2.25, {1, 2, 3, 4}},
        {bcCode93, "A", 0.5, 0.5, {1, 0, 0, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TbcBarcode engine = Engine(cases[i].Typ, cases[i].Text);
        engine.SetRatio(cases[i].Ratio);
        // Ratio and Modules are read only after MakeData, so the test checks what the encoding run
        // leaves behind, not what SetRatio stored.
        engine.MakeData();
        EXPECT_EQ(engine.Ratio(), cases[i].Clamped);
        EXPECT_EQ(engine.Modules(), cases[i].Modules);
    }
}

TEST(LinearEngine, DigitsOnlyTextsAreTrimmedAndTested)
{
    // PostNet strips leading and trailing blanks, including the tab, and writes the trimmed text
    // back into Text.
    TbcBarcode engine = Engine(bcCodePostNet, " 123\t");
    EXPECT_EQ(ErrorOf(engine), "");
    EXPECT_EQ(engine.Text(), "123");
    EXPECT_EQ(engine.TextReal(), "123");

    engine.SetText(" 12a ");
    EXPECT_EQ(ErrorOf(engine), "NotNumeric(PostNet,a)");
    EXPECT_EQ(engine.Text(), "12a"); // the trim stays although the call failed

    // Set C tests the digits without its control sequences, and only for the test.
    engine = Engine(bcCode128C, "&C;1234");
    EXPECT_EQ(ErrorOf(engine), "");
    EXPECT_EQ(engine.Text(), "&C;1234");
    engine = Engine(bcCodeEAN128C, "&1;12&a;34");
    EXPECT_EQ(ErrorOf(engine), "");
    // An unrecognised sequence such as &X; is not removed before the digits test, so its '&' is
    // the first non-digit and the one the refusal names.
    engine = Engine(bcCode128C, "12&X;34");
    EXPECT_EQ(ErrorOf(engine), "NotNumeric(Code128C,&)");

    // Other types keep their blanks.
    engine = Engine(bcCode39, " A ");
    engine.MakeData();
    EXPECT_EQ(engine.Text(), " A ");
}

TEST(LinearEngine, UnknownOrdinalIsKeptAndRefused)
{
    // An out-of-range ordinal is stored as given. The refusal comes only when MakeData runs, and
    // the static CanEncode reports the same tag through its out-parameter.
    TbcBarcode engine = Engine(TbcBarcodeType(25), "123");
    EXPECT_EQ(ErrorOf(engine), "UnknownSymbology(25)");
    EXPECT_EQ(engine.Typ(), 25);
    engine.SetTyp(TbcBarcodeType(-1));
    EXPECT_EQ(ErrorOf(engine), "UnknownSymbology(-1)");
    TBarcodeRefusal refusal;
    EXPECT_FALSE(TbcBarcode::CanEncode(TbcBarcodeType(99), "1", true, csmModulo10, &refusal));
    EXPECT_EQ(brxtest::RefusalTag(refusal), "UnknownSymbology(99)");
}

TEST(LinearEngine, OnlyThePatternAlphabetHasWidths)
{
    TbcBarcode engine;
    engine.SetRatio(3.0);
    // No MakeData runs here, so MakeModules is called directly to fill the widths for Ratio 3.0.
    // '7' takes 4 and 'D' takes 6, the third and fourth widths of the 1, 3, 4, 6 row.
    engine.MakeModules();
    EXPECT_EQ(engine.OneBarProps('0').Width, 1);
    EXPECT_EQ(engine.OneBarProps('7').Width, 4);
    EXPECT_TRUE(engine.OneBarProps('7').IsBar);
    EXPECT_FALSE(engine.OneBarProps('3').IsBar);
    EXPECT_TRUE(engine.OneBarProps('D').IsHalf);
    EXPECT_EQ(engine.OneBarProps('D').Width, 6);
    // Digits above the alphabet's range, letters outside it, punctuation, a blank and a high byte
    // all raise PatternFault instead of giving a width.
    for (char c : std::string("49E@a \xff")) {
        try {
            engine.OneBarProps(c);
            ADD_FAILURE() << "no error for " << int(c);
        } catch (const EBarcodeError &e) {
            EXPECT_EQ(brxtest::RefusalTag(e.Refusal()), "PatternFault");
        }
    }
}

TEST(LinearEngine, CheckDigitAndPaddingHelpers)
{
    TbcBarcode engine;
    // The weights 3 and 1 alternate from the rightmost digit. For 590123412345 they give the sum
    // 83, so the check digit is 10 - 3 = 7. An empty text sums to 0 and gets "0".
    EXPECT_EQ(engine.DoCheckSumming("590123412345"), "5901234123457");
    EXPECT_EQ(engine.DoCheckSumming("9638507"), "96385074");
    EXPECT_EQ(engine.DoCheckSumming(""), "0");
    engine.SetCheckSumMethod(csmNone);
    EXPECT_EQ(engine.DoCheckSumming("123"), "123");
    engine.SetText("42");
    // SetLen reads the engine's Text, not an argument, and pads it on the left with zeros up to
    // the length.
    EXPECT_EQ(engine.SetLen(5), "00042");
    engine.SetText("1234567");
    EXPECT_EQ(engine.SetLen(5), "1234567"); // never cut
}

// Every symbology: measuring twice gives the same width, and rebuilding from the text an
// encoder rewrote gives the same pattern and human-readable text.
TEST(LinearEngine, RebuildingIsStableForEverySymbology)
{
    for (int t = 0; t < bcBarcodeTypeCount; ++t) {
        SCOPED_TRACE(t);
        // SampleText is indexed by the type's ordinal, so its entries must follow the
        // enumeration's order.
        TbcBarcode engine = Engine(TbcBarcodeType(t), SampleText[t]);
        // GetWidth encodes on its own, with no prior MakeData call, and a second call must give
        // the same width.
        const int width = engine.GetWidth();
        EXPECT_GT(width, 0);
        EXPECT_EQ(engine.GetWidth(), width);
        const std::string pattern = engine.MakeData();
        const std::string textReal = engine.TextReal();
        // Repeated runs catch an encoder that changes Text again each time. An encoder that
        // appended a check digit on the first call must not append another on the next.
        for (int again = 0; again < 3; ++again) {
            EXPECT_EQ(engine.MakeData(), pattern);
            EXPECT_EQ(engine.TextReal(), textReal);
        }
        EXPECT_TRUE(TbcBarcode::CanEncode(TbcBarcodeType(t), SampleText[t]));
    }
}

TEST(LinearEngine, AssignCopiesSettingsButNotFontOrTextReal)
{
    TbcBarcode source = Engine(bcCode39, "ABC");
    source.SetModul(2);
    source.SetRatio(2.5);
    source.SetAngle(90);
    source.SetColor(Qt::red);
    source.SetColorBar(Qt::blue);
    source.SetCheckSumMethod(csmNone);
    source.SetHeight(33);
    QFont font(QStringLiteral("Liberation Serif"), 20);
    source.SetFont(font);
    // The source is encoded so that it has a TextReal; the empty TextReal on the copy then shows
    // that Assign leaves it out.
    source.MakeData();

    TbcBarcode copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Text(), "ABC");
    EXPECT_EQ(copy.Typ(), bcCode39);
    EXPECT_EQ(copy.Modul(), 2);
    EXPECT_EQ(copy.Ratio(), 2.5);
    EXPECT_EQ(copy.Angle(), 90);
    EXPECT_EQ(copy.Color(), QColor(Qt::red));
    EXPECT_EQ(copy.ColorBar(), QColor(Qt::blue));
    EXPECT_EQ(copy.CheckSumMethod(), csmNone);
    // Checksum was set to true by Engine on the source and is copied along with the other
    // settings.
    EXPECT_TRUE(copy.Checksum());
    EXPECT_EQ(copy.Height(), 33);
    EXPECT_EQ(copy.Font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(copy.TextReal().empty());
}

TEST(LinearEngine, WorkImageKeepsTheRectanglesAspect)
{
    TbcBarcode engine = Engine(bcCodeEAN13, "590123412345");
    const int w = engine.GetWidth();
    EXPECT_EQ(w, 95);
    // Twice the natural width: the image is W wide and half the rectangle high.
    QImage image = engine.RenderWorkImage(QRect(0, 0, 2 * w, 120));
    EXPECT_EQ(image.size(), QSize(w, 60));
    // RenderWorkImage overwrites Height with the work image's bar length: 120 / 2 = 60.
    EXPECT_EQ(engine.Height(), 60);
    // Vertical: W high, and the bar length follows the rectangle's width.
    engine.SetAngle(90);
    image = engine.RenderWorkImage(QRect(0, 0, 80, 3 * w));
    EXPECT_EQ(image.size(), QSize(27, w)); // 80 / 3 = 26.67 rounds to 27
    EXPECT_EQ(engine.Height(), 27);
    // No length along the symbol: nothing to draw.
    EXPECT_TRUE(engine.RenderWorkImage(QRect(0, 0, 80, 0)).isNull());
}

// The start of the symbol (EAN's guard bar, space, bar) is at the left at 0, at the bottom at
// 90, at the right at 180 and at the top at 270 degrees.
TEST(LinearEngine, QuarterTurnsPutTheStartWhereExpected)
{
    struct Case {
        int Angle;
        QPoint Step; // from the first module to the next, in the work image
        QPoint First;
    };
    // The probe supplies the width and the module string. Each angle then gets a fresh engine, so
    // no setting carries over from one case to the next.
    TbcBarcode probe = Engine(bcCodeEAN13, "590123412345");
    const int w = probe.GetWidth();
    const int h = 40;
    const Case cases[] = {
        {0, {1, 0}, {0, h / 2}},
        {90, {0, -1}, {h / 2, w - 1}},
        {180, {-1, 0}, {w - 1, h / 2}},
        {270, {0, 1}, {h / 2, 0}},
    };
    const std::string modules = PatternModules(probe, probe.MakeData());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Angle);
        TbcBarcode engine = Engine(bcCodeEAN13, "590123412345");
        engine.SetAngle(c.Angle);
        // The rectangle is transposed for 90 and 270 degrees so that the scale stays at one pixel
        // per module in every case.
        const QRect rect = c.Angle % 180 == 0 ? QRect(0, 0, w, h) : QRect(0, 0, h, w);
        const QImage image = engine.RenderWorkImage(rect);
        // ASSERT ends the case on a size mismatch, so the pixel reads below never go outside the
        // image.
        ASSERT_EQ(image.size(), rect.size());
        for (int i = 0; i < w; ++i) {
            const QPoint at = c.First + c.Step * i;
            ASSERT_EQ(IsDark(image.pixel(at)), modules[size_t(i)] == '1') << "module " << i;
        }
        // Bars run the whole length: the first and last row across the bars match.
        for (int i = 0; i < w; ++i) {
            const QPoint along = c.First + c.Step * i;
            // Two points are taken on opposite long edges of the same module, the first and last
            // row at 0 and 180 degrees and the first and last column at 90 and 270.
            const QPoint edge = c.Angle % 180 == 0 ? QPoint(along.x(), 0) : QPoint(0, along.y());
            const QPoint far = c.Angle % 180 == 0 ? QPoint(along.x(), h - 1) : QPoint(h - 1, along.y());
            ASSERT_EQ(IsDark(image.pixel(edge)), IsDark(image.pixel(far))) << "module " << i;
        }
    }
}

TEST(LinearEngine, HalfBarsStandOnTheBottomEdge)
{
    TbcBarcode engine = Engine(bcCodePostNet, "1");
    engine.SetColor(Qt::red);
    // The pattern's four characters decide where the first half bar sits, so the pixel test below
    // depends on this exact prefix.
    const std::string pattern = engine.MakeData();
    ASSERT_EQ(pattern.substr(0, 4), "51A1"); // full bar, space, half bar
    const QImage image = engine.RenderWorkImage(QRect(0, 0, engine.GetWidth(), 50));
    ASSERT_EQ(image.height(), 50);
    const int halfBar = 3; // x of the first half bar
    for (int y = 0; y < 50; ++y) {
        // In integer arithmetic 50 * 2 / 5 = 20, so rows 30 to 49 are dark. Above the half bar the
        // pixel is white, not the red Color used for spaces.
        const bool inBar = y >= 50 - 50 * 2 / 5;
        EXPECT_EQ(image.pixel(halfBar, y), inBar ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << y;
        EXPECT_EQ(image.pixel(0, y), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(1, y), qRgb(255, 0, 0)); // spaces take Color
    }
}

TEST(LinearEngine, DrawBarcodeStretchesWithoutBlur)
{
    TbcBarcode engine = Engine(bcCode128B, "Hi");
    const std::string modules = PatternModules(engine, engine.MakeData());
    const int w = int(modules.size());
    QImage target(3 * w + 20, 50, QImage::Format_RGB32);
    target.fill(Qt::green);
    QPainter painter(&target);
    // The 3 * w by 40 rectangle at (10, 5) gives each module exactly three pixel columns. Rows 5
    // to 44 are inside it, while column 9 and row 45 must stay green.
    engine.DrawBarcode(painter, QRect(10, 5, 3 * w, 40));
    painter.end();
    for (int x = 0; x < 3 * w; ++x)
        for (int y : {5, 25, 44})
            ASSERT_EQ(target.pixel(10 + x, y), modules[size_t(x / 3)] == '1' ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                << x << "," << y;
    EXPECT_EQ(target.pixel(9, 20), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(10, 45), qRgb(0, 255, 0));
}

TEST(LinearEngine, FailingContentDrawsNothing)
{
    TbcBarcode engine = Engine(bcCodeEAN13, "12x");
    QImage target(100, 50, QImage::Format_RGB32);
    target.fill(Qt::green);
    QPainter painter(&target);
    // The refusal is thrown before anything is painted: the middle of the target keeps its fill.
    EXPECT_THROW(engine.DrawBarcode(painter, QRect(0, 0, 100, 50)), EBarcodeError);
    painter.end();
    EXPECT_EQ(target.pixel(50, 25), qRgb(0, 255, 0));
}

TEST(LinearEngine, TextBandIsKeptFreeOfBars)
{
    // 9 points at 96 dpi are 12 pixels, so the band is 16 (t + 2) for most types and
    // 7 (t div 2) for EAN and UPC.
    TbcBarcode engine = Engine(bcCode39, "A");
    const int w = engine.GetWidth();
    // The true argument reserves the text band. At 0 degrees the band lies below the bars, so Top
    // stays 0 and Height is 60 - 16 = 44.
    engine.RenderWorkImage(QRect(0, 0, w, 60), true);
    EXPECT_EQ(engine.Height(), 44);
    EXPECT_EQ(engine.Top(), 0);
    engine.SetAngle(180);
    // Turned to 180 degrees, the band moves above the bars and Top moves down past it to 16.
    engine.RenderWorkImage(QRect(0, 0, w, 60), true);
    EXPECT_EQ(engine.Top(), 16);
    engine = Engine(bcCodeEAN8, "1234567");
    engine.SetAngle(270);
    const int w8 = engine.GetWidth();
    // At 270 degrees the band lies at the left, so column 2 stays white while column 30 falls on a
    // bar.
    const QImage image = engine.RenderWorkImage(QRect(0, 0, 60, w8), true);
    EXPECT_EQ(engine.Height(), 53);
    EXPECT_EQ(engine.Left(), 8);
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 255)); // the band before the bars
    EXPECT_EQ(image.pixel(30, 0), qRgb(0, 0, 0));
}

TEST(LinearEngine, OtherAnglesDrawATurnedSymbol)
{
    TbcBarcode engine = Engine(bcCode128B, "AB");
    engine.SetAngle(30);
    const int w = engine.GetWidth();
    // Angles other than a quarter turn are only checked for producing an image with some dark
    // pixels; their layout is not pinned.
    const QImage image = engine.RenderWorkImage(QRect(0, 0, 50, 2 * w));
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += IsDark(image.pixel(x, y));
    EXPECT_GT(dark, 0);
}
