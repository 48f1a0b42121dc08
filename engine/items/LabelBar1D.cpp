#include "engine/items/LabelBar1D.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "barcode/linear/EncodeJob.h"
#include "engine/document/ItemRefusal.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/Utils.h"
#include "engine/render/HelperPrint.h"
#include "engine/text/TextCanvas.h"
#include "engine/text/TextLayout.h"

namespace {

const TFixed kDefaultFontHeight = TFixed::FromRaw(31630); // 3.163 mm, "小五" at 9 points
const QString kDefaultFontName = QStringLiteral("微软雅黑");
const TFixed kMinFontHeight = TFixed::FromInt(1);
const TFixed kMinFontWidth = TFixed::FromRaw(5000); // 0.5 mm
constexpr int kBoldWeight = 800;
constexpr int kNormalWeight = 400;
// The human-readable line shrinks in 5 % steps until it fits; a font of one pixel is where
// it stops, since a height of 0 would mean "the platform's default size" and never fit.
constexpr double kShrinkStep = 0.95;
constexpr int kMinShrinkFontPixels = 1;

// ---- character sets --------------------------------------------------------------------

enum class TCharSet { Digits, Code39, Ascii, Code128A, Code128B, Code93, Codabar };

// Indexed by TbcBarcodeType; the order of the enumeration is fixed by the label files.
constexpr std::array<TCharSet, bcBarcodeTypeCount> kCharSets = {
    TCharSet::Digits,   // bcCode_2_5_interleaved
    TCharSet::Digits,   // bcCode_2_5_industrial
    TCharSet::Digits,   // bcCode_2_5_matrix
    TCharSet::Code39,   // bcCode39
    TCharSet::Ascii,    // bcCode39Extended
    TCharSet::Ascii,    // bcCode128
    TCharSet::Code128A, // bcCode128A
    TCharSet::Code128B, // bcCode128B
    TCharSet::Digits,   // bcCode128C
    TCharSet::Code93,   // bcCode93
    TCharSet::Ascii,    // bcCode93Extended
    TCharSet::Digits,   // bcCodeMSI
    TCharSet::Digits,   // bcCodePostNet
    TCharSet::Codabar,  // bcCodeCodabar
    TCharSet::Digits,   // bcCodeEAN8
    TCharSet::Digits,   // bcCodeEAN13
    TCharSet::Digits,   // bcCodeUPC_A
    TCharSet::Digits,   // bcCodeUPC_E0
    TCharSet::Digits,   // bcCodeUPC_E1
    TCharSet::Digits,   // bcCodeUPC_Supp2
    TCharSet::Digits,   // bcCodeUPC_Supp5
    TCharSet::Ascii,    // bcCodeEAN128
    TCharSet::Code128A, // bcCodeEAN128A
    TCharSet::Code128B, // bcCodeEAN128B
    TCharSet::Digits,   // bcCodeEAN128C
};

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpper(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

bool InSet(TCharSet set, unsigned char c)
{
    switch (set) {
    case TCharSet::Digits:
        return IsDigit(c);
    case TCharSet::Code39: // ISO/IEC 16388: the 43 data characters and the start/stop "*"
        return IsDigit(c) || IsUpper(c) || std::string_view("-. *$/+%").find(char(c)) != std::string_view::npos;
    case TCharSet::Code93: // the 43 characters Code 39 shares, without "*"
        return IsDigit(c) || IsUpper(c) || std::string_view("-. $/+%").find(char(c)) != std::string_view::npos;
    case TCharSet::Ascii:
        return c < 128;
    case TCharSet::Code128A: // ISO/IEC 15417 code set A: control characters and upper case
        return c <= 95;
    case TCharSet::Code128B: // code set B: the printable characters and DEL
        return c >= 32 && c <= 127;
    case TCharSet::Codabar:
        return IsDigit(c) || (c >= 'A' && c <= 'D') ||
               std::string_view("-$:/.+").find(char(c)) != std::string_view::npos;
    }
    return false;
}

// ---- the boxes of the human-readable line ------------------------------------------------

enum class TBoxPlace { Span, BeforeStart, AfterEnd };

struct TBoxSpec {
    int First;
    int Count;
    TBoxPlace Place;
    int From; // a Span runs from From × L / Modules to To × L / Modules along the band
    int To;
    int Modules;
};

// Module positions of the digit groups between the guard bars (ISO/IEC 15420): EAN-8 has
// 67 modules, EAN-13 and UPC-A 95, UPC-E 51; the outer digits of EAN-13, UPC-A and UPC-E
// stand outside the symbol.
constexpr TBoxSpec kEan8Boxes[] = {{0, 4, TBoxPlace::Span, 4, 31, 67}, {4, 4, TBoxPlace::Span, 36, 63, 67}};
constexpr TBoxSpec kEan13Boxes[] = {
    {0, 1, TBoxPlace::BeforeStart, 0, 0, 1}, {1, 6, TBoxPlace::Span, 3, 45, 95}, {7, 6, TBoxPlace::Span, 49, 91, 95}};
constexpr TBoxSpec kUpcABoxes[] = {{0, 1, TBoxPlace::BeforeStart, 0, 0, 1},
                                   {1, 5, TBoxPlace::Span, 10, 45, 95},
                                   {6, 5, TBoxPlace::Span, 49, 84, 95},
                                   {11, 1, TBoxPlace::AfterEnd, 0, 0, 1}};
constexpr TBoxSpec kUpcEBoxes[] = {{0, 6, TBoxPlace::Span, 3, 45, 51}, {6, 1, TBoxPlace::AfterEnd, 0, 0, 1}};

int RoundToInt(double value)
{
    return SaturatedPixels(value);
}

// The box from `from` to `to` pixels along the band, counted from the symbol's start.
TPixelRect BoxAlong(const TPixelRect &band, int direction, int from, int to)
{
    TPixelRect box = band;
    switch (direction) {
    case 0:
        box.Left = band.Left + from;
        box.Right = band.Left + to;
        break;
    case 1:
        box.Top = band.Bottom - to;
        box.Bottom = band.Bottom - from;
        break;
    case 2:
        box.Left = band.Right - to;
        box.Right = band.Right - from;
        break;
    case 3:
        box.Top = band.Top + from;
        box.Bottom = band.Top + to;
        break;
    default:
        break;
    }
    return box;
}

int TruncPixels(double pixelsPerMm, TFixed mm)
{
    return static_cast<int>(std::trunc(pixelsPerMm * mm.ToDouble()));
}

int Shrunk(int pixels)
{
    return static_cast<int>(std::trunc(pixels * kShrinkStep));
}

// Dots per millimetre across and down.
struct TDotsPerMm {
    double X;
    double Y;
};

// The resolution a page is drawn at now: the printer's while a print run or a preview has
// bound one to this thread, so bars are judged on the dots that will print them; the
// document's on the design surface and in pictures.
TDotsPerMm DrawingResolution(const TLabelPrint *document)
{
    if (PrinterDpiX() > 0 && PrinterDpiY() > 0)
        return {PrinterDpiX() / 25.4, PrinterDpiY() / 25.4};
    const double p = (document ? document->FDPI : 300) / 25.4;
    return {p, p};
}

// Millimetres as the refusals name them, to a tenth; `up` rounds a length the user must
// provide upwards, so that giving it is always enough.
QString TenthsOfMm(double mm, bool up = false)
{
    const double tenths = up ? std::ceil(mm * 10 - 1e-9) : std::round(mm * 10);
    return QString::number(tenths / 10, 'f', 1);
}

} // namespace

void TrimToNaturalWidth(TPixelRect &rect, int direction, int naturalWidth)
{
    const int w = naturalWidth;
    if (w <= 0)
        return;
    switch (direction) {
    case 0:
        if (rect.Width() < 0)
            return;
        rect.Right -= rect.Width() % w;
        if (rect.Right == rect.Left)
            rect.Right = rect.Left + w;
        break;
    case 1:
        if (rect.Height() < 0)
            return;
        rect.Top += rect.Height() % w;
        if (rect.Top == rect.Bottom)
            rect.Top = rect.Bottom - w;
        break;
    case 2:
        if (rect.Width() < 0)
            return;
        rect.Left += rect.Width() % w;
        if (rect.Left == rect.Right)
            rect.Left = rect.Right - w;
        break;
    case 3:
        if (rect.Height() < 0)
            return;
        rect.Bottom -= rect.Height() % w;
        if (rect.Bottom == rect.Top)
            rect.Bottom = rect.Top + w;
        break;
    default:
        break;
    }
}

TPixelRect Bar1DTextBand(const TPixelRect &box, int direction, int thickness)
{
    TPixelRect band = box;
    switch (direction) {
    case 0:
        band.Top = box.Bottom - thickness;
        break;
    case 1:
        band.Left = box.Right - thickness;
        break;
    case 2:
        band.Bottom = box.Top + thickness;
        break;
    case 3:
        band.Right = box.Left + thickness;
        break;
    default:
        break;
    }
    return band;
}

QList<TBar1DTextBox> Bar1DTextBoxes(TbcBarcodeType typ, const TPixelRect &band, int direction, int fontHeight)
{
    std::span<const TBoxSpec> specs;
    switch (typ) {
    case bcCodeEAN8:
        specs = kEan8Boxes;
        break;
    case bcCodeEAN13:
        specs = kEan13Boxes;
        break;
    case bcCodeUPC_A:
        specs = kUpcABoxes;
        break;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        specs = kUpcEBoxes;
        break;
    default:
        return {TBar1DTextBox{band, 0, -1}};
    }
    const bool along = direction == 0 || direction == 2;
    const double L = along ? band.Width() : band.Height();
    const int length = along ? band.Width() : band.Height();
    QList<TBar1DTextBox> boxes;
    for (const TBoxSpec &part : specs) {
        int from = 0;
        int to = 0;
        switch (part.Place) {
        case TBoxPlace::Span:
            from = RoundToInt(part.From * L / part.Modules);
            to = RoundToInt(part.To * L / part.Modules);
            break;
        case TBoxPlace::BeforeStart:
            from = -fontHeight;
            to = 0;
            break;
        case TBoxPlace::AfterEnd:
            from = length;
            to = length + fontHeight;
            break;
        }
        boxes.append(TBar1DTextBox{BoxAlong(band, direction, from, to), part.First, part.Count});
    }
    return boxes;
}

// ---- the item ---------------------------------------------------------------------------

TLabelBar1D::TLabelBar1D(TLabelPrint *_Owner)
    : TLabelItem(_Owner), FFontHeight(kDefaultFontHeight), FFontName(kDefaultFontName),
      FObjBarcode(std::make_unique<TbcBarcode>())
{
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = FLeft + TFixed::FromInt(20);
    FBottom = FTop + TFixed::FromInt(10);
    CanSizingLeftTop = CanSizingLeftBottom = CanSizingRightTop = CanSizingRightBottom = true;
    IsRegularRect = true;
    SetText(QStringLiteral("1234567890"));
}

TLabelBar1D::~TLabelBar1D() = default;

int TLabelBar1D::Direction() const
{
    return ((FRotation % 4) + 4) % 4;
}

bool TLabelBar1D::TextToBarcodeBytes(const QString &text, std::string *bytes)
{
    // Every character any symbology accepts is ASCII, which every ANSI code page holds as
    // itself; anything else would come out of a code-page conversion as "?" or as bytes no
    // symbology takes, so it is refused here rather than encoded as something else.
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() >= 128)
            return false;
        out.push_back(static_cast<char>(c.unicode()));
    }
    if (bytes)
        *bytes = std::move(out);
    return true;
}

bool TLabelBar1D::CheckBarcodeStr(TbcBarcodeType tp, std::string_view data)
{
    if (data.empty())
        return false;
    // An ordinal no symbology has cannot be drawn by the engine either.
    if (tp < 0 || tp >= bcBarcodeTypeCount)
        return false;
    const TCharSet set = kCharSets[size_t(tp)];
    for (char c : data)
        if (!InSet(set, static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool TLabelBar1D::CheckContent(QString *error) const
{
    QString why = SymbolRoomRefusal();
    std::string bytes;
    if (why.isEmpty() && (!TextToBarcodeBytes(FTextValue, &bytes) || !CheckBarcodeStr(FBarcodeType, bytes)))
        why = ContentErrorText();
    TBarcodeRefusal refusal;
    int naturalWidth = 0;
    if (why.isEmpty() && !TbcBarcode::CanEncode(FBarcodeType, bytes, true, csmModulo10, &refusal, &naturalWidth))
        why = RefusalText(refusal);
    if (why.isEmpty())
        why = RefusalText(WholeSymbolRefusal(naturalWidth));
    if (why.isEmpty())
        return true;
    if (error)
        *error = why;
    return false;
}

TBarcodeRefusal TLabelBar1D::WholeSymbolRefusal(int naturalWidth) const
{
    // A run checks again once its printer is open; judged at another resolution before, a
    // symbol that fits the printer's dots could be refused.
    if (!PageResolutionKnown())
        return {};
    const TDotsPerMm dots = DrawingResolution(FOwner);
    const int direction = Direction();
    const bool across = direction == 0 || direction == 2;
    const QString symbology = SymbologyName(FBarcodeType);
    // Without PrintBetter the symbol is stretched over the item: one module per dot at the
    // least, or bars would merge or vanish. PrintBetter makes every module whole dots.
    const double dotsAlong = across ? dots.X : dots.Y;
    const double lengthMm = (across ? FRight - FLeft : FBottom - FTop).ToDouble();
    if (!FPrintBetter && lengthMm * dotsAlong + 1e-6 < naturalWidth)
        return {TBarcodeReason::BarsTooNarrow,
                {symbology, TenthsOfMm(naturalWidth / dotsAlong, true), QString::number(qRound(dotsAlong * 25.4)),
                 TenthsOfMm(lengthMm)}};
    if (!FOwner)
        return {};
    // The bars as the page gets them (PrintBetter may lengthen a short rectangle to one
    // natural width), against the label they belong to.
    TPixelRect bars = PageRect(TFixed(), TFixed(), dots.X, dots.Y, 0);
    if (FPrintBetter)
        TrimToNaturalWidth(bars, direction, naturalWidth);
    const TPixelRect label{0, 0, MmToPixelsF(FOwner->FWidth, dots.X), MmToPixelsF(FOwner->FHeight, dots.Y)};
    const double pastMm = std::max({(label.Left - bars.Left) / dots.X, (bars.Right - label.Right) / dots.X,
                                    (label.Top - bars.Top) / dots.Y, (bars.Bottom - label.Bottom) / dots.Y});
    if (pastMm > 0)
        return {TBarcodeReason::PastLabelEdge, {symbology, TenthsOfMm(pastMm, true)}};
    return {};
}

TPixelRect TLabelBar1D::PageRect(TFixed xOff, TFixed yOff, double dx, double dy, int Angle) const
{
    // Horizontal edges scale by dx and vertical ones by dy, as the paper area does, so a
    // printer with unequal resolutions still gets the item where the label has it.
    TPixelRect rect{MmToPixelsF(FLeft + xOff, dx), MmToPixelsF(FTop + yOff, dy), MmToPixelsF(FRight + xOff, dx),
                    MmToPixelsF(FBottom + yOff, dy)};
    if (Angle != 0) {
        const TFixed paperWidth = FOwner ? FOwner->FPaperWidth : TFixed();
        const TFixed paperHeight = FOwner ? FOwner->FPaperHeight : TFixed();
        RotateRectInArea(rect, MmToPixelsF(paperWidth, dx), MmToPixelsF(paperHeight, dy), Angle);
    }
    return rect;
}

bool TLabelBar1D::DrawSymbol(QPainter &Canvas, TPixelRect rect, const std::string &bytes, int direction)
{
    FSymbolBuilt = false;
    FNaturalWidth = 0;
    try {
        TbcBarcode &engine = *FObjBarcode;
        engine.SetText(bytes);
        engine.SetTyp(FBarcodeType);
        engine.SetChecksum(true);
        engine.SetAngle(direction * 90);
        if (FPrintBetter) {
            FNaturalWidth = engine.GetWidth();
            TrimToNaturalWidth(rect, direction, FNaturalWidth);
        }
        engine.DrawBarcode(Canvas, rect.ToQRect(), false);
    } catch (const std::exception &) {
        // The document refuses to print content the encoder rejects before a run starts; a
        // symbol that fails here anyway is left out rather than drawn from other data.
        return false;
    }
    FSymbolBuilt = true;
    return true;
}

QString TLabelBar1D::ContentErrorText() const
{
    // A symbology number no symbology has (a damaged or hand-edited file) is no fault of the
    // text: the engine's reason names the number, so the user does not edit a correct text.
    TBarcodeRefusal refusal;
    if (!TbcBarcode::CanEncode(FBarcodeType, {}, true, csmModulo10, &refusal) &&
        refusal.Reason == TBarcodeReason::UnknownSymbology)
        return RefusalText(refusal);
    return TEngineTexts::Current().sMsgContentError + FTextValue;
}

void TLabelBar1D::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    const double p = (FOwner ? FOwner->FDPI : 300) / 25.4;
    const TPixelRect rect = PageRect(xOff, yOff, p, p, 0);
    // Whatever the print loop would refuse, the item shows why in its place, readably, as
    // every item kind does; never a symbol of other data or one that cannot print whole.
    QString why;
    std::string bytes;
    FSymbolBuilt = false;
    if (CheckContent(&why) && TextToBarcodeBytes(FTextValue, &bytes) && !DrawSymbol(Canvas, rect, bytes, Direction()))
        why = ContentErrorText();
    if (!why.isEmpty()) {
        DrawRefusalReason(Canvas, QRectF(rect.ToQRect()), why);
        return;
    }
    if (FShowText)
        Print_text_com(Canvas, xOff, yOff, p, p, 0);
}

void TLabelBar1D::Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle)
{
    const TPixelRect rect = PageRect(xOff, yOff, dx, dy, Angle);
    if (FIsCheckField && FOwner)
        FOwner->CheckItemStr = FTextValue; // the scan-and-compare modes read it
    const int direction = AddQuarterTurns(Angle, Direction());
    std::string bytes;
    if (!TextToBarcodeBytes(FTextValue, &bytes) || !DrawSymbol(Canvas, rect, bytes, direction)) {
        FSymbolBuilt = false;
        return;
    }
    if (FShowText)
        Print_text_com(Canvas, xOff, yOff, dx, dy, Angle);
}

void TLabelBar1D::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelBar1D::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelBar1D::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelBar1D::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 3);
}

void TLabelBar1D::Print_text_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle)
{
    // A line is only ever the text of the symbol just drawn: after a failed build the
    // engine's text belongs to an earlier content.
    if (!FSymbolBuilt)
        return;
    const QString text = QString::fromLatin1(FObjBarcode->TextReal());
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(QStringLiteral("\r\n"));

    int charSpace = TruncPixels(dx, FCharSpace);
    int lineSpace = 0;
    int fontWidth = TruncPixels(dx, FFontWidth);
    int fontHeight = TruncPixels(dx, FFontHeight);
    const int direction = AddQuarterTurns(Direction(), Angle);

    TPixelRect rect = PageRect(xOff, yOff, dx, dy, Angle);
    if (FPrintBetter)
        TrimToNaturalWidth(rect, direction, FNaturalWidth);

    TPainterTextCanvas work;
    QStringList laidOut;
    TPixelRect result;
    int neededWidth = 0;
    int neededHeight = 0;
    const auto measure = [&] {
        laidOut.clear();
        MeasureTextBlock(work, lines, rect, FFontName, fontWidth, fontHeight, FFontWeight, direction, false, false,
                         false, charSpace, lineSpace, false, false, false, laidOut, result, neededWidth, neededHeight);
    };
    measure();
    while ((rect.Width() < neededWidth || rect.Height() < neededHeight) &&
           std::abs(fontHeight) > kMinShrinkFontPixels) {
        fontWidth = Shrunk(fontWidth);
        fontHeight = Shrunk(fontHeight);
        charSpace = Shrunk(charSpace);
        lineSpace = Shrunk(lineSpace);
        measure();
    }
    if (laidOut.isEmpty())
        return;

    const TPixelRect band = Bar1DTextBand(result, direction, fontHeight + 2);
    TPainterTextCanvas canvas(&Canvas);
    for (const TBar1DTextBox &box : Bar1DTextBoxes(FBarcodeType, band, direction, fontHeight)) {
        QStringList boxLines = laidOut;
        if (box.Count >= 0)
            boxLines[0] = laidOut[0].mid(box.First, box.Count);
        Canvas.fillRect(box.Rect.ToQRect(), Qt::white);
        DrawTextBlock(canvas, boxLines, box.Rect, FFontName, fontWidth, fontHeight, FFontWeight, direction, false,
                      false, false, charSpace, lineSpace, neededWidth, neededHeight, FHAlign, 2);
    }
}

void TLabelBar1D::SetFontHeight(TFixed value)
{
    FFontHeight = value == TFixed() ? kDefaultFontHeight : value;
}

std::unique_ptr<TLabelItem> TLabelBar1D::Copy() const
{
    auto copy = std::make_unique<TLabelBar1D>(FOwner);
    CopyBaseTo(*copy);
    copy->FRotation = FRotation;
    copy->FShowText = FShowText;
    copy->FBarcodeType = FBarcodeType;
    copy->FPrintBetter = FPrintBetter;
    copy->FHAlign = FHAlign;
    copy->FFontWeight = FFontWeight;
    copy->FFontHeight = FFontHeight;
    copy->FFontName = FFontName;
    copy->FFontWidth = FFontWidth;
    copy->FCharSpace = FCharSpace;
    copy->FFontSizeIndex = FFontSizeIndex;
    // Only one item of a label can be the check field.
    copy->FIsCheckField = false;
    copy->SetText(FText);
    return copy;
}

void TLabelBar1D::SizingBottomFont_d(TFixed, TFixed Y)
{
    if (FFontHeight > TFixed())
        FFontHeight = FFontHeight + Y;
    if (FFontHeight < kMinFontHeight)
        FFontHeight = kMinFontHeight;
}

void TLabelBar1D::SizingRightFont_d(TFixed X, TFixed)
{
    // A width of 0 lets the font choose and stays so; a width that was set stays a width,
    // however far it is shrunk (0 or less would silently hand the choice back to the font).
    if (FFontWidth > TFixed()) {
        FFontWidth = FFontWidth + X;
        if (FFontWidth < kMinFontWidth)
            FFontWidth = kMinFontWidth;
    }
}

void TLabelBar1D::Save2Node(TXmlNode node) const
{
    TLabelItem::Save2Node(node);
    node.vecSetSonValue(QStringLiteral("BarcodeType"), QString::number(int(FBarcodeType)));
    node.vecSetSonValue(QStringLiteral("ShowText"), BoolToStr01(FShowText));
    node.vecSetSonValue(QStringLiteral("PrintBetter"), BoolToStr01(FPrintBetter));
    node.vecSetSonValue(QStringLiteral("Rotation"), QString::number(FRotation));
    node.vecSetSonValue(QStringLiteral("Text"), FText);
    node.vecSetSonValue(QStringLiteral("IsCheckField"), BoolToStr01(FIsCheckField));
    node.vecSetSonValue(QStringLiteral("FontName"), FFontName);
    node.vecSetSonValue(QStringLiteral("FontHeight"), FixedToStr(FFontHeight));
    node.vecSetSonValue(QStringLiteral("FontWidth"), FixedToStr(FFontWidth));
    node.vecSetSonValue(QStringLiteral("FontSizeIndex"), QString::number(FFontSizeIndex));
    node.vecSetSonValue(QStringLiteral("FontWeight"), QString::number(FFontWeight));
    node.vecSetSonValue(QStringLiteral("HAlign"), QString::number(FHAlign));
    node.vecSetSonValue(QStringLiteral("CharSpace"), FixedToStr(FCharSpace));
}

void TLabelBar1D::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    const auto value = [&node](const char *name, const QString &fallback) {
        return node.vecGetSonValue(QString::fromLatin1(name), fallback);
    };
    const auto number = [&value](const char *name, int fallback) {
        return StrToIntDef(value(name, QString::number(fallback)), fallback);
    };
    const auto flag = [&value](const char *name, bool fallback) {
        return StrToBool01(value(name, BoolToStr01(fallback)));
    };
    const auto length = [&value](const char *name, TFixed fallback) {
        return StrToFixed(value(name, FixedToStr(fallback)));
    };
    // An ordinal no symbology has is kept as it is, so the file saves back unchanged; the
    // content check refuses it.
    FBarcodeType = static_cast<TbcBarcodeType>(number("BarcodeType", bcCode_2_5_interleaved));
    FShowText = flag("ShowText", false);
    FPrintBetter = flag("PrintBetter", true);
    FRotation = number("Rotation", 0);
    SetText(value("Text", QString()));
    FIsCheckField = flag("IsCheckField", false);
    FFontName = value("FontName", kDefaultFontName);
    SetFontHeight(length("FontHeight", kDefaultFontHeight));
    FFontWidth = length("FontWidth", TFixed());
    FFontSizeIndex = number("FontSizeIndex", 13);
    FFontWeight = number("FontWeight", kNormalWeight) == kBoldWeight ? kBoldWeight : kNormalWeight;
    FHAlign = number("HAlign", 0);
    FCharSpace = length("CharSpace", TFixed());
}
