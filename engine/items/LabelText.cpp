#include "engine/items/LabelText.h"

#include <QPainter>
#include <QPolygon>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/foundation/Utils.h"
#include "engine/text/TextLayout.h"

namespace {

const TFixed kDefaultFontHeight = TFixed::FromRaw(49200); // 4.92 mm, "四号" on the screen
const TFixed kMinKeyboardFontHeight = TFixed::FromInt(1);
const TFixed kMinKeyboardFontWidth = TFixed::FromRaw(5000); // 0.5 mm
// Paper of a document that is not there (items made on their own): the document's default.
const TFixed kFallbackPaperWidth = TFixed::FromInt(50);
const TFixed kFallbackPaperHeight = TFixed::FromInt(24);
constexpr int kFallbackDpi = 300;
constexpr double kShrinkFactor = 0.95;

// The extent a fitted box takes along one axis: what the text wants, but no more than the
// largest size a label file holds, nor, when the box grows back from `anchor` (its far
// edge), past the nearest edge a file holds. When the text wants more, `cut` names the value
// that would have left its range and what it would have been.
TFixed FittedExtent(TFixed wanted, TFixed anchor, bool growsBack, const char *edge, const char *size,
                    std::optional<TLabelText::TFitCut> &cut)
{
    const TFixed largest = TFixed::FromRaw(ItemValueRange(size).High);
    const TFixed reach = growsBack ? anchor - TFixed::FromRaw(ItemValueRange(edge).Low) : largest;
    const TFixed allowed = std::max(std::min(largest, reach), TFixed());
    // Shrinking back toward a far edge beyond the range's other end, the near edge stops
    // at that end too.
    const TFixed least = growsBack ? anchor - TFixed::FromRaw(ItemValueRange(edge).High) : TFixed();
    if (wanted < least) {
        if (!cut)
            cut = TLabelText::TFitCut{edge, anchor - wanted};
        return std::min(least, allowed);
    }
    if (wanted <= allowed)
        return wanted;
    if (!cut)
        cut = wanted > largest ? TLabelText::TFitCut{size, wanted} : TLabelText::TFitCut{edge, anchor - wanted};
    return allowed;
}

int ClampToInt(double value)
{
    if (std::isnan(value)) // from absurd file values
        return 0;
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

// Font sizes and spacings are cut toward zero when drawing ...
int TruncPx(double pixelsPerMm, TFixed mm)
{
    return ClampToInt(std::trunc(pixelsPerMm * mm.ToDouble()));
}

// ... and rounded, halves to even, for edges and when the box is sized to the text.
int RoundPx(double pixelsPerMm, TFixed mm)
{
    return ClampToInt(std::nearbyint(pixelsPerMm * mm.ToDouble()));
}

// value × num / den, exact, rounded to the nearest ten-thousandth with halves to even.
TFixed ScaleFixed(TFixed value, qint64 num, qint64 den)
{
    const __int128 n = static_cast<__int128>(value.raw) * num;
    __int128 q = n / den;
    const __int128 r = n % den;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    const __int128 d = den < 0 ? -static_cast<__int128>(den) : den;
    if (twice > d || (twice == d && q % 2 != 0))
        q += ((n < 0) != (den < 0)) ? -1 : 1;
    const __int128 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    return TFixed::FromRaw(static_cast<qint64>(std::clamp(q, lo, hi)));
}

// Hundredths of a millimetre, the unit of the hit polygon.
double Hundredths(TFixed mm)
{
    return std::nearbyint(static_cast<double>(mm.raw) / 100.0);
}

TFixed ReadLength(const TXmlNode &node, const QString &name)
{
    return StrToFixed(node.vecGetSonValue(name, QStringLiteral("0")));
}

int ReadInt(const TXmlNode &node, const QString &name, int Default)
{
    return StrToIntDef(node.vecGetSonValue(name, QString::number(Default)), Default);
}

bool ReadFlag(const TXmlNode &node, const QString &name)
{
    return StrToBool01(node.vecGetSonValue(name, QStringLiteral("0")));
}

} // namespace

int ShrinkTextToFit(TTextPixelSizes &sizes, const std::function<bool(const TTextPixelSizes &)> &fits)
{
    int steps = 0;
    while (!fits(sizes)) {
        // A negative height is an em size (GDI's meaning); its magnitude shrinks the same way.
        if (std::abs(sizes.FontHeight) <= 1)
            break;
        sizes.FontWidth = static_cast<int>(std::trunc(sizes.FontWidth * kShrinkFactor));
        sizes.FontHeight = static_cast<int>(std::trunc(sizes.FontHeight * kShrinkFactor));
        sizes.CharSpace = static_cast<int>(std::trunc(sizes.CharSpace * kShrinkFactor));
        sizes.LineSpace = static_cast<int>(std::trunc(sizes.LineSpace * kShrinkFactor));
        ++steps;
    }
    return steps;
}

TLabelText::TLabelText(TLabelPrint *_Owner) : TLabelItem(_Owner)
{
    FFontName = QString::fromUtf8("微软雅黑");
    FFontHeight = kDefaultFontHeight;
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    SetText(QStringLiteral("1234567890"));
    // Half the font height per character, three characters to spare: 31.98 mm.
    FRight = FLeft + TFixed::FromRaw(FFontHeight.raw / 2 * (FText.size() + 3));
    FBottom = FTop + FFontHeight;
    IsRegularRect = true;
}

void TLabelText::SetFontHeight(TFixed value)
{
    FFontHeight = value.raw == 0 ? kDefaultFontHeight : value;
}

QStringList TLabelText::Lines() const
{
    QStringList lines;
    const QString &text = FTextValue;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

int TLabelText::Direction() const
{
    return FCharFace >= 0 && FCharFace <= 3 ? FCharFace : 0;
}

double TLabelText::ScreenPixelsPerMm() const
{
    return (FOwner ? FOwner->FDPI : kFallbackDpi) / 25.4;
}

void TLabelText::DrawLines(QPainter &Canvas, const TPixelRect &box, TTextPixelSizes sizes, int direction) const
{
    const QStringList lines = Lines();
    QStringList laidOut;
    TPixelRect resultBox;
    int neededWidth = 0;
    int neededHeight = 0;
    auto measure = [&](const TTextPixelSizes &s) {
        laidOut.clear();
        MeasureTextBlock(lines, box, FFontName, s.FontWidth, s.FontHeight, FFontWeight, direction, FItalic, FUnderLine,
                         false, s.CharSpace, s.LineSpace, FAutoWidth, FAutoHeight, FWordWrap, laidOut, resultBox,
                         neededWidth, neededHeight);
    };
    if (FAutoSmall && !FAutoWidth && !FAutoHeight) {
        // The shrinking lives only in this drawing; the item's own sizes stay.
        ShrinkTextToFit(sizes, [&](const TTextPixelSizes &s) {
            measure(s);
            return box.Width() >= neededWidth && box.Height() >= neededHeight;
        });
    } else {
        measure(sizes);
    }
    TPainterTextCanvas canvas(&Canvas);
    DrawTextBlock(canvas, laidOut, resultBox, FFontName, sizes.FontWidth, sizes.FontHeight, FFontWeight, direction,
                  FItalic, FUnderLine, false, sizes.CharSpace, sizes.LineSpace, neededWidth, neededHeight, FHAlign,
                  FVAlign);
}

void TLabelText::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    const double p = ScreenPixelsPerMm();
    const TTextPixelSizes sizes{TruncPx(p, FFontWidth), TruncPx(p, FFontHeight), TruncPx(p, FCharSpace),
                                TruncPx(p, FLineSpace)};
    const TPixelRect box{RoundPx(p, FLeft + xOff), RoundPx(p, FTop + yOff), RoundPx(p, FRight + xOff),
                         RoundPx(p, FBottom + yOff)};
    DrawLines(Canvas, box, sizes, Direction());
}

void TLabelText::Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle)
{
    const TTextPixelSizes sizes{TruncPx(dx, FFontWidth), TruncPx(dx, FFontHeight), TruncPx(dx, FCharSpace),
                                TruncPx(dx, FLineSpace)};
    // Each axis with its own resolution, so a printer whose dots are not square still puts
    // the box where it belongs; with square dots this is the same as using dx throughout.
    TPixelRect box{RoundPx(dx, FLeft + xOff), RoundPx(dy, FTop + yOff), RoundPx(dx, FRight + xOff),
                   RoundPx(dy, FBottom + yOff)};
    const TFixed paperWidth = FOwner ? FOwner->FPaperWidth : kFallbackPaperWidth;
    const TFixed paperHeight = FOwner ? FOwner->FPaperHeight : kFallbackPaperHeight;
    RotateRectInArea(box, RoundPx(dx, paperWidth), RoundPx(dy, paperHeight), Angle);
    DrawLines(Canvas, box, sizes, AddQuarterTurns(Direction(), Angle));
}

void TLabelText::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelText::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelText::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelText::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 3);
}

void TLabelText::ChangeSizeByFontSize()
{
    const double p = ScreenPixelsPerMm();
    const TPixelRect box{RoundPx(p, FLeft), RoundPx(p, FTop), RoundPx(p, FRight), RoundPx(p, FBottom)};
    TMeasureInput input{Lines(),
                        box.Left,
                        box.Top,
                        box.Right,
                        box.Bottom,
                        FFontName,
                        RoundPx(p, FFontWidth),
                        RoundPx(p, FFontHeight),
                        FFontWeight,
                        Direction(),
                        FItalic,
                        FUnderLine,
                        RoundPx(p, FCharSpace),
                        RoundPx(p, FLineSpace),
                        FAutoWidth,
                        FAutoHeight,
                        FWordWrap};
    if (!FMeasured || !(FMeasured->Input == input)) {
        QStringList laidOut;
        TPixelRect measured;
        int neededWidth = 0;
        int neededHeight = 0;
        MeasureTextBlock(input.Lines, box, input.FontName, input.FontWidth, input.FontHeight, input.FontWeight,
                         input.Direction, input.Italic, input.UnderLine, false, input.CharSpace, input.LineSpace,
                         input.AutoWidth, input.AutoHeight, input.WordWrap, laidOut, measured, neededWidth,
                         neededHeight);
        FMeasured = TMeasured{std::move(input), measured};
    }
    const TPixelRect result = FMeasured->Result;
    const TFixed w = TFixed::FromDouble(result.Width() / p);
    const TFixed h = TFixed::FromDouble(result.Height() / p);
    // The page edges the flags free; the other two edges hold the anchored corner.
    const int direction = Direction();
    FFitCut.reset();
    if (FAutoWidth) {
        if (direction == 0 || direction == 1)
            FRight = FLeft + FittedExtent(w, FLeft, false, "Left", "Width", FFitCut);
        else
            FLeft = FRight - FittedExtent(w, FRight, true, "Left", "Width", FFitCut);
    }
    if (FAutoHeight) {
        if (direction == 0 || direction == 2)
            FBottom = FTop + FittedExtent(h, FTop, false, "Top", "Height", FFitCut);
        else
            FTop = FBottom - FittedExtent(h, FBottom, true, "Top", "Height", FFitCut);
    }
}

void TLabelText::ChangeFontSizeBySize()
{
    const TFixed w0 = startRight - startLeft;
    const TFixed h0 = startBottom - startTop;
    if (w0.raw == 0 || h0.raw == 0)
        return;
    // Along the lines: the page's height for the turned directions, its width otherwise.
    const bool across = Direction() == 1 || Direction() == 3;
    const qint64 num = across ? Height().raw : Width().raw;
    const qint64 den = across ? h0.raw : w0.raw;
    SetFontHeight(ScaleFixed(startFontHeight, num, den));
    FFontWidth = ScaleFixed(startFontWidth, num, den);
    FCharSpace = ScaleFixed(startCharSpace, num, den);
    FLineSpace = ScaleFixed(startLineSpace, num, den);
}

void TLabelText::StartMoving(TFixed X, TFixed Y)
{
    TLabelItem::StartMoving(X, Y);
    startFontHeight = FFontHeight;
    startFontWidth = FFontWidth;
    startCharSpace = FCharSpace;
    startLineSpace = FLineSpace;
}

void TLabelText::StartSizing(TFixed X, TFixed Y)
{
    TLabelItem::StartSizing(X, Y);
    startFontHeight = FFontHeight;
    startFontWidth = FFontWidth;
    startCharSpace = FCharSpace;
    startLineSpace = FLineSpace;
}

void TLabelText::WidthChange()
{
    if (FAutoWidth)
        ChangeFontSizeBySize();
}

void TLabelText::StopSizing()
{
    TLabelItem::StopSizing();
    ChangeSizeByFontSize();
}

void TLabelText::SizingBottomFont_d(TFixed, TFixed Y)
{
    if (FFontHeight.raw > 0)
        FFontHeight = FFontHeight + Y;
    if (FFontHeight < kMinKeyboardFontHeight)
        FFontHeight = kMinKeyboardFontHeight;
}

void TLabelText::SizingRightFont_d(TFixed X, TFixed)
{
    // A width of 0 is the font's own and stays so; a width that was set never goes below
    // 0.5 mm, not even past 0 by a large step, so the keys can always bring it back.
    if (FFontWidth.raw > 0) {
        FFontWidth = FFontWidth + X;
        if (FFontWidth < kMinKeyboardFontWidth)
            FFontWidth = kMinKeyboardFontWidth;
    }
}

bool TLabelText::IsMatch(TFixed X, TFixed Y) const
{
    const double L = Hundredths(FLeft);
    const double T = Hundredths(FTop);
    const double W = Hundredths(Width());
    const double H = Hundredths(Height());
    const double angle = qDegreesToRadians(static_cast<double>(FEscapement));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The text's own rectangle turned by the escapement around (Left, Top), which is its
    // top-left corner, or its top-right corner for right-aligned text.
    const QPointF corners[2][4] = {
        {{L, T}, {L + W * c, T - W * s}, {L + W * c + H * s, T - W * s + H * c}, {L + H * s, T + H * c}},
        {{L - W * c, T + W * s}, {L, T}, {L + H * s, T + H * c}, {L - W * c + H * s, T + W * s + H * c}},
    };
    QPolygon polygon;
    for (const QPointF &corner : corners[FRightAlign ? 1 : 0])
        polygon << QPoint(ClampToInt(std::nearbyint(corner.x())), ClampToInt(std::nearbyint(corner.y())));
    const QPoint point(ClampToInt(Hundredths(X)), ClampToInt(Hundredths(Y)));
    return polygon.containsPoint(point, Qt::OddEvenFill);
}

void TLabelText::CopySettingsTo(TLabelText &copy) const
{
    copy.FFontName = FFontName;
    copy.FFontHeight = FFontHeight;
    copy.FFontWidth = FFontWidth;
    copy.FFontWeight = FFontWeight;
    copy.FEscapement = FEscapement;
    copy.FItalic = FItalic;
    copy.FUnderLine = FUnderLine;
    copy.FRightAlign = FRightAlign;
    copy.FHAlign = FHAlign;
    copy.FVAlign = FVAlign;
    copy.FLineSpace = FLineSpace;
    copy.FWordWrap = FWordWrap;
    copy.FCharSpace = FCharSpace;
    copy.FCharFace = FCharFace;
    copy.FFontSizeIndex = FFontSizeIndex;
    copy.FAutoWidth = FAutoWidth;
    copy.FAutoHeight = FAutoHeight;
    copy.FAutoSmall = FAutoSmall;
}

std::unique_ptr<TLabelItem> TLabelText::Copy() const
{
    auto copy = std::make_unique<TLabelText>(FOwner);
    CopyBaseTo(*copy);
    CopySettingsTo(*copy);
    copy->SetText(FText);
    return copy;
}

void TLabelText::Save2Node(TXmlNode node) const
{
    TLabelItem::Save2Node(node);
    node.vecSetSonValue(QStringLiteral("FontName"), FFontName);
    node.vecSetSonValue(QStringLiteral("FontHeight"), FixedToStr(FFontHeight));
    node.vecSetSonValue(QStringLiteral("FontWidth"), FixedToStr(FFontWidth));
    node.vecSetSonValue(QStringLiteral("FontSizeIndex"), QString::number(FFontSizeIndex));
    node.vecSetSonValue(QStringLiteral("FontWeight"), QString::number(FFontWeight));
    node.vecSetSonValue(QStringLiteral("Escapement"), QString::number(FEscapement));
    node.vecSetSonValue(QStringLiteral("Italic"), BoolToStr01(FItalic));
    node.vecSetSonValue(QStringLiteral("UnderLine"), BoolToStr01(FUnderLine));
    node.vecSetSonValue(QStringLiteral("RightAlign"), BoolToStr01(FRightAlign));
    node.vecSetSonValue(QStringLiteral("HAlign"), QString::number(FHAlign));
    node.vecSetSonValue(QStringLiteral("VAlign"), QString::number(FVAlign));
    node.vecSetSonValue(QStringLiteral("CharSpace"), FixedToStr(FCharSpace));
    node.vecSetSonValue(QStringLiteral("LineSpace"), FixedToStr(FLineSpace));
    node.vecSetSonValue(QStringLiteral("WordWrap"), BoolToStr01(FWordWrap));
    node.vecSetSonValue(QStringLiteral("AutoWidth"), BoolToStr01(FAutoWidth));
    node.vecSetSonValue(QStringLiteral("AutoHeight"), BoolToStr01(FAutoHeight));
    node.vecSetSonValue(QStringLiteral("AutoSmall"), BoolToStr01(FAutoSmall));
    node.vecSetSonValue(QStringLiteral("CharFace"), QString::number(FCharFace));
    // One element per line of the typed text; only CR LF separates lines here.
    node.vecSetSonStrArray(QStringLiteral("Text"), FText.split(QStringLiteral("\r\n")));
}

QString TLabelText::KeptText(const QString &text) const
{
    // One element a line: each line loses its blanks at both ends on its own, and a line
    // break of another kind inside a line comes back as CR LF, a line of its own that the
    // next save trims again. The form that a save and a load give back unchanged is reached
    // in at most three rounds.
    QString kept = text;
    for (;;) {
        QStringList lines = kept.split(QStringLiteral("\r\n"));
        for (QString &line : lines)
            line = KeptValue(line);
        QString next = lines.join(QStringLiteral("\r\n"));
        if (next == kept)
            return kept;
        kept = std::move(next);
    }
}

void TLabelText::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    FFontName = node.vecGetSonValue(QStringLiteral("FontName"), QString());
    SetFontHeight(ReadLength(node, QStringLiteral("FontHeight")));
    FFontWidth = ReadLength(node, QStringLiteral("FontWidth"));
    FFontSizeIndex = ReadInt(node, QStringLiteral("FontSizeIndex"), 10);
    FFontWeight = ReadInt(node, QStringLiteral("FontWeight"), 400) == 800 ? 800 : 400;
    FEscapement = ReadInt(node, QStringLiteral("Escapement"), 0);
    FItalic = ReadFlag(node, QStringLiteral("Italic"));
    FUnderLine = ReadFlag(node, QStringLiteral("UnderLine"));
    FRightAlign = ReadFlag(node, QStringLiteral("RightAlign"));
    FHAlign = ReadInt(node, QStringLiteral("HAlign"), 0);
    FVAlign = ReadInt(node, QStringLiteral("VAlign"), 0);
    FCharSpace = ReadLength(node, QStringLiteral("CharSpace"));
    FLineSpace = ReadLength(node, QStringLiteral("LineSpace"));
    FWordWrap = ReadFlag(node, QStringLiteral("WordWrap"));
    FAutoWidth = ReadFlag(node, QStringLiteral("AutoWidth"));
    FAutoHeight = ReadFlag(node, QStringLiteral("AutoHeight"));
    FAutoSmall = ReadFlag(node, QStringLiteral("AutoSmall"));
    FCharFace = ReadInt(node, QStringLiteral("CharFace"), 0);
    QStringList lines;
    node.vecGetSonStrList(QStringLiteral("Text"), &lines);
    SetText(lines.join(QStringLiteral("\r\n")));
}
