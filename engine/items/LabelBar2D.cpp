#include "engine/items/LabelBar2D.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "barcode/linear/Barcode.h"
#include "barcode/twod/Barcode2DBase.h"
#include "engine/document/ItemRefusal.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"

namespace {

// Decimals in label files follow the user's locale when written (shortest form, at most 15
// significant digits, no grouping).
QString FloatToStr(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

// Files travel between machines with different decimal separators, so "." and "," both
// read; anything else, and values that are not finite, keep the default.
double StrToFloatDef(const QString &text, double Default)
{
    QString t = text.trimmed();
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value) ? value : Default;
}

int ReadInt(const TXmlNode &node, const QString &name, int Default)
{
    return StrToIntDef(node.vecGetSonValue(name, QString::number(Default)), Default);
}

// Whole millimetres, halves to even, and never below the 1 mm every regular item keeps: a
// very flat symbol would otherwise leave a side of 0 mm, an item nobody can see or click.
TFixed WholeMm(double mm)
{
    return std::max(TFixed::FromInt(RoundHalfEven(mm)), kMinItemSize);
}

// Module sizes in pixels only set the symbol's proportions: the symbol is drawn at its
// natural size and stretched over the item. A damaged file's huge values would make work
// images of gigabytes (or overflow the pixel arithmetic), so the view gets them capped;
// a Data Matrix or QR module is square anyway, and PDF417 keeps its width-to-height ratio.
constexpr int kMaxModulePixels = 16;
constexpr int kMaxPdfModulePixels = 32;

int CapModulePixels(int value)
{
    return std::min(value, kMaxModulePixels);
}

void CapPdfModulePixels(int &width, int &height)
{
    const int larger = std::max(width, height);
    // A size of 0 or less stays as it is, so the symbol is refused rather than drawn with a
    // module size nobody chose.
    if (larger <= kMaxPdfModulePixels || width <= 0 || height <= 0)
        return;
    const auto scaled = [larger](int v) {
        return std::max(1, static_cast<int>(RoundHalfEven(double(v) * kMaxPdfModulePixels / larger)));
    };
    width = scaled(width);
    height = scaled(height);
}

// The view re-encodes on many setters, and the Data Matrix and QR ones do so even for an
// unchanged value; the item prepares its view before every drawing of every label, so only
// values that differ are written. The encoders are deterministic, so the symbol is the same.
void ApplyPDF417(TbcPDF417Properties &p, const TLabelBar2D &item)
{
    // The PDF417 setters skip unchanged values themselves.
    p.SetAspectRatio(item.FPDFAspectRatio);
    p.SetColumns(item.FPDFColumns);
    p.SetRows(item.FPDFRows);
    p.SetErrorCorrection(static_cast<PDF417ErrorCorrection>(item.FPDFErrorCorrection));
    p.SetCodePage(item.FPDFCodePage);
    p.SetCompactionMode(static_cast<PDF417CompactionMode>(item.FPDFCompactionMode));
    int width = item.FPDFPixelWidth, height = item.FPDFPixelHeight;
    CapPdfModulePixels(width, height);
    p.SetPixelWidth(width);
    p.SetPixelHeight(height);
}

void ApplyDataMatrix(TbcDataMatrixProperties &p, const TLabelBar2D &item)
{
    if (p.CodePage() != item.FDMCodePage)
        p.SetCodePage(item.FDMCodePage);
    p.SetPixelSize(CapModulePixels(item.FDMPixelSize));
    const auto size = static_cast<DatamatrixSymbolSize>(item.FDMSymbolSize);
    if (p.SymbolSize() != size)
        p.SetSymbolSize(size);
    const auto encoding = static_cast<DatamatrixEncoding>(item.FDMEncoding);
    if (p.Encoding() != encoding)
        p.SetEncoding(encoding);
}

void ApplyQR(TbcQRProperties &p, const TLabelBar2D &item)
{
    const auto encoding = static_cast<TQRCodeEncoding>(item.FQREncoding);
    if (p.Encoding() != encoding)
        p.SetEncoding(encoding);
    if (p.QuietZone() != item.FQRQuietZone)
        p.SetQuietZone(item.FQRQuietZone);
    const auto level = static_cast<TQRErrorLevels>(item.FQRErrorLevels);
    if (p.ErrorLevels() != level)
        p.SetErrorLevels(level);
    p.SetPixelSize(CapModulePixels(item.FQRPixelSize));
}

void ApplyBarProp(TbcBarcode2DView &view, const TLabelBar2D &item)
{
    TbcBarcode2DProperties *holder = view.BarProperties();
    switch (view.BarType()) {
    case bcCodePDF417:
        ApplyPDF417(static_cast<TbcPDF417Properties &>(*holder), item);
        break;
    case bcCodeDataMatrix:
        ApplyDataMatrix(static_cast<TbcDataMatrixProperties &>(*holder), item);
        break;
    case bcCodeQR:
        ApplyQR(static_cast<TbcQRProperties &>(*holder), item);
        break;
    }
}

} // namespace

TLabelBar2D::TLabelBar2D(TLabelPrint *_Owner) : TLabelItem(_Owner), ObjBarcode(std::make_unique<TbcBarcode2DView>())
{
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = TFixed::FromInt(20);
    FBottom = TFixed::FromInt(20);
    CanSizingLeftTop = true;
    CanSizingLeftBottom = true;
    CanSizingRightTop = true;
    CanSizingRightBottom = true;
    IsRegularRect = true;
    SetText(QStringLiteral("1234567890"));
    ObjBarcode->SetBarType(FBarcodeType);
    SetBarProp();
    ObjBarcode->SetText(FText);
    ObjBarcode->SetShowText(false);
    ObjBarcode->SetRotation(FRotation * 90);
}

TLabelBar2D::~TLabelBar2D() = default;

void TLabelBar2D::SetBarProp()
{
    ApplyBarProp(*ObjBarcode, *this);
}

void TLabelBar2D::PrepareView(int degrees) const
{
    TbcBarcode2DView &view = *ObjBarcode;
    try {
        view.SetBarType(FBarcodeType);
        ApplyBarProp(view, *this);
        view.SetText(FTextValue);
    } catch (...) {
        // The PDF417 encoder keeps the failed text (or setting) together with the previous
        // symbol, and would not raise for it again: start it afresh.
        if (view.BarType() == bcCodePDF417) {
            view.SetBarType(bcCodeQR);
            view.SetBarType(bcCodePDF417);
        }
        throw;
    }
    view.SetShowText(false);
    view.SetRotation(degrees);
}

QSizeF TLabelBar2D::NaturalSize() const
{
    return ObjBarcode->GetRealBounds().size();
}

bool TLabelBar2D::RenderSymbol(QImage &image, const QSize &fallback) const
{
    const QSizeF natural = NaturalSize();
    QSize size(static_cast<int>(RoundHalfEven(natural.width())), static_cast<int>(RoundHalfEven(natural.height())));
    if (size.width() <= 0 || size.height() <= 0) {
        // A QR text that no version holds leaves no symbol; its message then takes the
        // item's place, as a Data Matrix message does.
        if (!ObjBarcode->Refusal().Refused() || fallback.width() <= 0 || fallback.height() <= 0)
            return false;
        size = fallback;
    }
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    // The view paints every module but not the margin around them: a reused image must
    // not show the previous symbol there.
    image.fill(Qt::white);
    QPainter painter(&image);
    ObjBarcode->Draw(painter, 1, 1, 0, 0);
    return true;
}

namespace {

// The modules of `code` as the cells of the picture RenderSymbol draws of them (scale 1,
// no text line): quiet zone around, each module a block of pixel width x pixel height,
// turned by the encoder's rotation. None for a drawing that is more than modules (a zoom,
// a text line, a message) or has no size.
std::optional<TDarkCells> SymbolCells(const TbcBarcode2DBase &code)
{
    const int columns = code.ModuleColumns();
    const int rows = code.ModuleRows();
    const int pw = code.PixelWidth();
    const int ph = code.PixelHeight();
    const int quiet = code.QuietZone();
    const int rotation = code.Rotation();
    if (columns <= 0 || rows <= 0 || pw <= 0 || ph <= 0 || quiet < 0 || code.Zoom() != 1.0 || code.ShowText() ||
        code.Refusal().Refused() || (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270))
        return std::nullopt;
    const bool quarter = rotation == 90 || rotation == 270;
    // Across the picture: module columns upright, module rows turned a quarter.
    const int across = quarter ? rows : columns;
    const int down = quarter ? columns : rows;
    const int cellWidth = quarter ? ph : pw;
    const int cellHeight = quarter ? pw : ph;
    TDarkCells cells;
    cells.Width = across * cellWidth + 2 * quiet;
    cells.Height = down * cellHeight + 2 * quiet;
    cells.Xs.resize(std::size_t(across) + 1);
    cells.Ys.resize(std::size_t(down) + 1);
    for (int c = 0; c <= across; ++c)
        cells.Xs[std::size_t(c)] = quiet + c * cellWidth;
    for (int r = 0; r <= down; ++r)
        cells.Ys[std::size_t(r)] = quiet + r * cellHeight;
    cells.Dark.resize(std::size_t(across) * std::size_t(down));
    for (int r = 0; r < down; ++r) {
        for (int c = 0; c < across; ++c) {
            // The module that the drawing's counter-clockwise turn brings to this cell.
            int row = r, column = c;
            switch (rotation) {
            case 90:
                row = c;
                column = columns - 1 - r;
                break;
            case 180:
                row = rows - 1 - r;
                column = columns - 1 - c;
                break;
            case 270:
                row = rows - 1 - c;
                column = r;
                break;
            default:
                break;
            }
            cells.Dark[std::size_t(r) * std::size_t(across) + std::size_t(c)] = code.IsDark(row, column) ? 1 : 0;
        }
    }
    return cells;
}

void StretchImage(QPainter &canvas, const QRect &target, const QImage &image)
{
    if (target.width() <= 0 || target.height() <= 0)
        return;
    canvas.save();
    // Modules stay sharp squares: every pixel of the stretched image comes from one
    // pixel of the symbol.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(target, image);
    canvas.restore();
}

} // namespace

void TLabelBar2D::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    const double dpi = FOwner ? FOwner->FDPI : 300;
    const int left = MmToPixels(FLeft + xOff, dpi);
    const int top = MmToPixels(FTop + yOff, dpi);
    const int right = MmToPixels(FRight + xOff, dpi);
    const int bottom = MmToPixels(FBottom + yOff, dpi);
    const QRect target(left, top, right - left, bottom - top);
    // The check prepares the view, the rotation reduced to one turn code first, so that the
    // screen shows what the printer prints for any stored value.
    QString why;
    if (!CheckContent(&why)) {
        DrawRefusalReason(Canvas, QRectF(target), why);
        return;
    }
    if (RenderSymbol(bit, target.size()))
        StretchImage(Canvas, target, bit);
}

void TLabelBar2D::PrintTurned(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int turns)
{
    TPixelRect rect{MmToPixelsF(FLeft + xOff, dx), MmToPixelsF(FTop + yOff, dx), MmToPixelsF(FRight + xOff, dx),
                    MmToPixelsF(FBottom + yOff, dx)};
    const TFixed paperWidth = FOwner ? FOwner->FPaperWidth : TFixed();
    const TFixed paperHeight = FOwner ? FOwner->FPaperHeight : TFixed();
    RotateRectInArea(rect, MmToPixelsF(paperWidth, dx), MmToPixelsF(paperHeight, dy), turns);
    PrepareView(AddQuarterTurns(turns, FRotation) * 90);
    const QRect target = rect.ToQRect();
    // A printer gets the modules as rectangles, each where the stretched image would put
    // it; an error message (or a coloured symbol) keeps the image.
    if (IsVectorPainter(Canvas)) {
        const TbcBarcode2DBase &code = *ObjBarcode->Barcode2DBaseObj();
        const QSizeF natural = NaturalSize();
        const std::optional<TDarkCells> cells = SymbolCells(code);
        // The cells stand for the picture only where they make it at the size it is drawn.
        if (cells && QSizeF(cells->Width, cells->Height) == natural) {
            if (target.width() > 0 && target.height() > 0)
                FillDarkCells(Canvas, QRectF(target), *cells);
            return;
        }
    }
    QImage image;
    if (!RenderSymbol(image, target.size()))
        return;
    if (target.width() <= 0 || target.height() <= 0)
        return;
    if (!ObjBarcode->Refusal().Refused() && IsVectorPainter(Canvas) && FillBlackPixels(Canvas, QRectF(target), image))
        return;
    StretchImage(Canvas, target, image);
}

void TLabelBar2D::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    PrintTurned(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelBar2D::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    PrintTurned(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelBar2D::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    PrintTurned(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelBar2D::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    PrintTurned(Canvas, xOff, yOff, dx, dy, 3);
}

std::unique_ptr<TLabelItem> TLabelBar2D::Copy() const
{
    auto copy = std::make_unique<TLabelBar2D>(FOwner);
    CopyBaseTo(*copy);
    copy->SetText(FText);
    copy->FRotation = FRotation;
    copy->FBarcodeType = FBarcodeType;
    copy->FIsCheckField = false;
    copy->FQREncoding = FQREncoding;
    copy->FQRQuietZone = FQRQuietZone;
    copy->FQRErrorLevels = FQRErrorLevels;
    copy->FQRPixelSize = FQRPixelSize;
    copy->FDMPixelSize = FDMPixelSize;
    copy->FDMSymbolSize = FDMSymbolSize;
    copy->FDMEncoding = FDMEncoding;
    copy->FDMCodePage = FDMCodePage;
    copy->FPDFErrorCorrection = FPDFErrorCorrection;
    copy->FPDFColumns = FPDFColumns;
    copy->FPDFAspectRatio = FPDFAspectRatio;
    copy->FPDFPixelHeight = FPDFPixelHeight;
    copy->FPDFCodePage = FPDFCodePage;
    copy->FPDFPixelWidth = FPDFPixelWidth;
    copy->FPDFCompactionMode = FPDFCompactionMode;
    copy->FPDFRows = FPDFRows;
    return copy;
}

// The proportions come from the symbol the view last built; a symbol without size (a QR
// text no version holds) would divide by zero, so it leaves the rectangle alone.

void TLabelBar2D::AdjustHeight()
{
    const QSizeF s = NaturalSize();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    SetHeight(WholeMm(s.height() * Width().ToDouble() / s.width()));
}

void TLabelBar2D::AdjustWidth()
{
    const QSizeF s = NaturalSize();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    SetWidth(WholeMm(s.width() * Height().ToDouble() / s.height()));
}

void TLabelBar2D::AdjustWH()
{
    const QSizeF s = NaturalSize();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    // Millimetres per pixel each way; the smaller scale wins, so the symbol fits inside
    // the rectangle the user dragged.
    const double sw = Width().ToDouble() / s.width();
    const double sh = Height().ToDouble() / s.height();
    if (sh > sw)
        SetHeight(WholeMm(s.height() * sw));
    else if (sh < sw)
        SetWidth(WholeMm(s.width() * sh));
}

void TLabelBar2D::StopSizing()
{
    AdjustWH();
    // The drag is over for this item as for every other kind.
    IsSizing = false;
}

void TLabelBar2D::SizingRight_d(TFixed X, TFixed Y)
{
    TLabelItem::SizingRight_d(X, Y);
    const QSizeF s = NaturalSize();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    SetHeight(WholeMm(Width().ToDouble() * s.height() / s.width()));
}

void TLabelBar2D::SizingBottom_d(TFixed X, TFixed Y)
{
    TLabelItem::SizingBottom_d(X, Y);
    const QSizeF s = NaturalSize();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    SetWidth(WholeMm(Height().ToDouble() * s.width() / s.height()));
}

void TLabelBar2D::Save2Node(TXmlNode node) const
{
    TLabelItem::Save2Node(node);
    const auto put = [&node](const char *name, int value) {
        node.vecSetSonValue(QLatin1String(name), QString::number(value));
    };
    node.vecSetSonValue(QStringLiteral("Text"), FText);
    put("Rotation", FRotation);
    put("BarcodeType", FBarcodeType);
    node.vecSetSonValue(QStringLiteral("IsCheckField"), BoolToStr01(FIsCheckField));
    put("QREncoding", FQREncoding);
    put("QRQuietZone", FQRQuietZone);
    put("QRErrorLevels", FQRErrorLevels);
    put("QRPixelSize", FQRPixelSize);
    put("DMCodePage", FDMCodePage);
    put("DMPixelSize", FDMPixelSize);
    put("DMSymbolSize", FDMSymbolSize);
    put("DMEncoding", FDMEncoding);
    node.vecSetSonValue(QStringLiteral("PDFAspectRatio"), FloatToStr(FPDFAspectRatio));
    put("PDFColumns", FPDFColumns);
    put("PDFRows", FPDFRows);
    put("PDFErrorCorrection", FPDFErrorCorrection);
    put("PDFCodePage", FPDFCodePage);
    put("PDFCompactionMode", FPDFCompactionMode);
    put("PDFPixelWidth", FPDFPixelWidth);
    put("PDFPixelHeight", FPDFPixelHeight);
}

void TLabelBar2D::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    const auto get = [&node](const char *name, int Default) { return ReadInt(node, QLatin1String(name), Default); };
    SetText(node.vecGetSonValue(QStringLiteral("Text"), QString()));
    FRotation = get("Rotation", 0);
    // Read as stored; a value the view does not know leaves the view's symbology as it is.
    FBarcodeType = static_cast<TbcBarcode2DType>(get("BarcodeType", bcCodePDF417));
    FIsCheckField = StrToBool01(node.vecGetSonValue(QStringLiteral("IsCheckField"), QStringLiteral("0")));
    FQREncoding = get("QREncoding", 4);
    FQRQuietZone = get("QRQuietZone", 0);
    FQRErrorLevels = get("QRErrorLevels", 0);
    FQRPixelSize = get("QRPixelSize", 4);
    FDMCodePage = get("DMCodePage", 1251);
    FDMPixelSize = get("DMPixelSize", 4);
    FDMSymbolSize = get("DMSymbolSize", 0);
    FDMEncoding = get("DMEncoding", 0);
    FPDFAspectRatio = StrToFloatDef(node.vecGetSonValue(QStringLiteral("PDFAspectRatio"), QString()), 0.5);
    FPDFColumns = get("PDFColumns", 0);
    FPDFRows = get("PDFRows", 0);
    FPDFErrorCorrection = get("PDFErrorCorrection", 0);
    FPDFCodePage = get("PDFCodePage", 437);
    FPDFCompactionMode = get("PDFCompactionMode", 0);
    FPDFPixelWidth = get("PDFPixelWidth", 2);
    FPDFPixelHeight = get("PDFPixelHeight", 8);
}

bool TLabelBar2D::CheckContent(QString *error) const
{
    QString why = SymbolRoomRefusal();
    try {
        if (why.isEmpty()) {
            PrepareView(AddQuarterTurns(FRotation, 0) * 90);
            why = ObjBarcode->ErrorText();
            const TbcBarcode2DBase *code = ObjBarcode->Barcode2DBaseObj();
            if (why.isEmpty() && (code->ModuleColumns() <= 0 || code->ModuleRows() <= 0))
                why = TEngineTexts::Current().sMsgCannotEncode;
        }
    } catch (const EAppError &e) {
        why = e.Message();
    }
    if (why.isEmpty())
        return true;
    if (error)
        *error = why;
    return false;
}

bool TLabelBar2D::SaveSymbolToMetaFile(const QString &sFile)
{
    if (FBarcodeType != bcCodeDataMatrix && FBarcodeType != bcCodeQR)
        return false;
    QString why; // the check also brings the view up to date
    if (!CheckContent(&why))
        throw EAppError(why);
    ObjBarcode->Barcode2DBaseObj()->CreateMetaFile(sFile);
    return true;
}
