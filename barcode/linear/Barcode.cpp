#include "barcode/linear/Barcode.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "barcode/linear/Codabar.h"
#include "barcode/linear/Code128.h"
#include "barcode/linear/Code39.h"
#include "barcode/linear/Code93.h"
#include "barcode/linear/EanUpc.h"
#include "barcode/linear/EncodeJob.h"
#include "barcode/linear/Msi.h"
#include "barcode/linear/PostNet.h"
#include "barcode/linear/TwoOfFive.h"

namespace {

enum class TDigits { No, Yes, AfterControls };

struct TTypeInfo {
    TDigits Digits;
    double RatioMin; // 0 when the type keeps any ratio
    double RatioMax;
    TbcEncoder Encoder;
};

// Indexed by TbcBarcodeType.
constexpr TTypeInfo TypeInfo[bcBarcodeTypeCount] = {
    {TDigits::Yes, 2.0, 3.0, Code_2_5_interleaved},
    {TDigits::Yes, 2.0, 3.0, Code_2_5_industrial},
    {TDigits::Yes, 2.25, 3.0, Code_2_5_matrix},
    {TDigits::No, 2.0, 3.0, Code_39},
    {TDigits::No, 2.0, 3.0, Code_39Extended},
    {TDigits::No, 0, 0, Code_128},
    {TDigits::No, 0, 0, Code_128},
    {TDigits::No, 0, 0, Code_128},
    {TDigits::AfterControls, 0, 0, Code_128},
    {TDigits::No, 0, 0, Code_93},
    {TDigits::No, 0, 0, Code_93Extended},
    {TDigits::Yes, 0, 0, Code_MSI},
    {TDigits::Yes, 0, 0, Code_PostNet},
    {TDigits::No, 2.0, 3.0, Code_Codabar},
    {TDigits::Yes, 2.0, 3.0, Code_EAN8},
    {TDigits::Yes, 2.0, 3.0, Code_EAN13},
    {TDigits::Yes, 2.0, 3.0, Code_UPC_A},
    {TDigits::Yes, 2.0, 3.0, Code_UPC_E0},
    {TDigits::Yes, 2.0, 3.0, Code_UPC_E1},
    {TDigits::Yes, 2.0, 3.0, Code_Supp2},
    {TDigits::Yes, 2.0, 3.0, Code_Supp5},
    {TDigits::No, 0, 0, Code_128},
    {TDigits::No, 0, 0, Code_128},
    {TDigits::No, 0, 0, Code_128},
    {TDigits::AfterControls, 0, 0, Code_128},
};

bool IsKnownType(TbcBarcodeType typ)
{
    return typ >= 0 && typ < bcBarcodeTypeCount;
}

// The first character of `text` that is no digit; npos when there is none.
size_t FirstNonDigit(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return i;
    return std::string_view::npos;
}

void TrimBlanks(std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    if (begin != 0 || end != text.size())
        text = text.substr(begin, end - begin);
}

// Everything MakeData does after the module widths: the digits test (trimming the text of a
// digits-only type, which stays trimmed even when the test fails), the type test and the
// symbology's encoder.
bool Encode(TbcEncodeJob &job)
{
    if (IsKnownType(job.Typ)) {
        const TDigits digits = TypeInfo[job.Typ].Digits;
        if (digits != TDigits::No) {
            TrimBlanks(job.Text);
            std::string_view tested = job.Text;
            if (digits == TDigits::AfterControls) {
                StripCode128Controls(job.Text, true, job.Scratch);
                tested = job.Scratch;
            }
            if (const size_t at = FirstNonDigit(tested); at != std::string_view::npos)
                return job.Fail(TBarcodeReason::NotNumeric, {RefusedCharacter(tested[at])});
        }
    }
    if (!IsKnownType(job.Typ))
        return job.Fail(TBarcodeReason::UnknownSymbology);
    job.Pattern.clear();
    job.TextReal.clear();
    return TypeInfo[job.Typ].Encoder(job);
}

int RoundEven(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
// How far, in device pixels, an edge between a dark and a light pixel moves into the dark.
constexpr double kWhiteEdgeInset = 1.0 / 4;
// Quarter dots in a dot: every edge lies on a whole one.
constexpr double kQuarters = 4;

// A run of black pixels [Begin, End) on one row.
struct TPixelRun {
    int Begin;
    int End;
    bool operator==(const TPixelRun &) const = default;
};

} // namespace

bool IsVectorPainter(const QPainter &canvas)
{
    const QPaintEngine *engine = canvas.paintEngine();
    return engine && engine->type() != QPaintEngine::Raster;
}

namespace {

using TRunRows = std::vector<std::vector<TPixelRun>>;

// Whether nothing dark lies on row y of `rows` between the columns of `run`; rows outside
// the grid are white.
bool WhiteAlong(const TRunRows &rows, int y, const TPixelRun &run)
{
    if (y < 0 || y >= static_cast<int>(rows.size()))
        return true;
    for (const TPixelRun &other : rows[static_cast<size_t>(y)])
        if (other.Begin < run.End && run.Begin < other.End)
            return false;
    return true;
}

// Fills the runs of dark cells, row r's runs in rows[r], as rectangles: cell edges xs and ys
// are pixels of a source picture of w x h pixels stretched over `target`.
void FillRuns(QPainter &canvas, const QRectF &target, int w, int h, const std::vector<int> &xs,
              const std::vector<int> &ys, const TRunRows &rows)
{
    // The same mapping drawImage uses: pixel edges scale linearly onto the target, and then
    // onto whole device pixels (the printer's dots when the page is drawn at its resolution),
    // so no printer filter has to decide which dot a fractional edge falls on.
    const QTransform toDevice = canvas.deviceTransform();
    const bool snap = toDevice.type() <= QTransform::TxScale;
    const QTransform fromDevice = toDevice.inverted();
    const QRectF deviceTarget = snap ? toDevice.mapRect(target) : target;
    const double sx = deviceTarget.width() / w;
    const double sy = deviceTarget.height() / h;
    const auto edge = [snap](double v) { return snap ? std::nearbyint(v) : v; };
    // Ghostscript, which CUPS uses to rasterise for most drivers, paints every dot a shape
    // touches: a bar exactly on the dots 80 to 83 would print 4 dots wide. Edges that border
    // white therefore move a small fraction of a dot inwards, which no renderer that paints
    // dot centres notices: both ends of each run, and its top or bottom where nothing dark
    // lies above or below it. Where a run meets dark pixels its edge stays on the whole dot,
    // so stacked modules meet exactly.
    const double inset = snap ? kWhiteEdgeInset : 0.0;
    const int count = static_cast<int>(rows.size());
    std::vector<QRectF> rects;
    // Each run grows down over the rows below that have the very same run, so a bar, a
    // module or a column of modules costs one rectangle; a run the row above has already
    // belongs to the rectangle that starts there.
    const auto holds = [&rows](int y, const TPixelRun &run) {
        if (y < 0 || y >= static_cast<int>(rows.size()))
            return false;
        const std::vector<TPixelRun> &row = rows[static_cast<size_t>(y)];
        const auto it = std::lower_bound(row.begin(), row.end(), run,
                                         [](const TPixelRun &a, const TPixelRun &b) { return a.Begin < b.Begin; });
        return it != row.end() && *it == run;
    };
    for (int y = 0; y < count; ++y) {
        for (const TPixelRun &run : rows[static_cast<size_t>(y)]) {
            if (holds(y - 1, run))
                continue;
            int end = y + 1;
            while (holds(end, run))
                ++end;
            const double top = edge(deviceTarget.top() + ys[static_cast<size_t>(y)] * sy);
            const double bottom = edge(deviceTarget.top() + ys[static_cast<size_t>(end)] * sy);
            const QRectF piece(QPointF(edge(deviceTarget.left() + xs[static_cast<size_t>(run.Begin)] * sx) + inset,
                                       top + (WhiteAlong(rows, y - 1, run) ? inset : 0.0)),
                               QPointF(edge(deviceTarget.left() + xs[static_cast<size_t>(run.End)] * sx) - inset,
                                       bottom - (WhiteAlong(rows, end, run) ? inset : 0.0)));
            if (piece.width() > 0 && piece.height() > 0)
                rects.push_back(snap ? QRectF(piece.topLeft() * kQuarters, piece.size() * kQuarters) : piece);
        }
    }
    // All rectangles of the symbol in one call: a vector device writes them as one path filled
    // once under the winding rule, so touching modules merge and no renderer can leave a
    // hairline between them.
    canvas.save();
    // Snapped edges lie on quarter dots: counted in quarter dots they are whole numbers, which
    // a PDF writes in a third of the characters of fractions (and compresses in less time).
    if (snap)
        canvas.setWorldTransform(QTransform::fromScale(1 / kQuarters, 1 / kQuarters) * fromDevice *
                                 canvas.worldTransform());
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::black);
    canvas.drawRects(rects.data(), static_cast<int>(rects.size()));
    canvas.restore();
}

std::vector<int> Ascending(int count)
{
    std::vector<int> edges(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
        edges[static_cast<size_t>(i)] = i;
    return edges;
}

} // namespace

bool FillBlackPixels(QPainter &canvas, const QRectF &target, const QImage &image)
{
    if (image.isNull() || target.width() <= 0 || target.height() <= 0)
        return false;
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    // Collect every row's runs first: the whole image must be black and white before
    // anything is drawn.
    TRunRows rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        std::vector<TPixelRun> &runs = rows[static_cast<size_t>(y)];
        // A symbol's rows repeat many times over (a bar's whole height, a module's pixels):
        // a row equal to the one above has its runs, already checked.
        if (y > 0 && std::memcmp(line, rgb.constScanLine(y - 1), static_cast<size_t>(w) * sizeof(QRgb)) == 0) {
            runs = rows[static_cast<size_t>(y) - 1];
            continue;
        }
        int x = 0;
        while (x < w) {
            const QRgb px = line[x] | 0xFF000000u;
            if (px == kWhite) {
                ++x;
                continue;
            }
            if (px != kBlack)
                return false;
            const int begin = x;
            while (x < w && (line[x] | 0xFF000000u) == kBlack)
                ++x;
            runs.push_back({begin, x});
        }
    }
    FillRuns(canvas, target, w, h, Ascending(w), Ascending(h), rows);
    return true;
}

void FillDarkCells(QPainter &canvas, const QRectF &target, const TDarkCells &cells)
{
    if (cells.Width <= 0 || cells.Height <= 0 || target.width() <= 0 || target.height() <= 0 || cells.Xs.empty() ||
        cells.Ys.empty())
        return;
    const int columns = static_cast<int>(cells.Xs.size()) - 1;
    const int count = static_cast<int>(cells.Ys.size()) - 1;
    TRunRows rows(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        std::vector<TPixelRun> &runs = rows[static_cast<size_t>(r)];
        int c = 0;
        while (c < columns) {
            if (!cells.IsDark(r, c)) {
                ++c;
                continue;
            }
            const int begin = c;
            while (c < columns && cells.IsDark(r, c))
                ++c;
            runs.push_back({begin, c});
        }
    }
    FillRuns(canvas, target, cells.Width, cells.Height, cells.Xs, cells.Ys, rows);
}

TbcBarcode::TbcBarcode()
{
    FFont.setFamily(QStringLiteral("Arial"));
    FFont.setPointSize(9);
}

void TbcBarcode::Assign(const TbcBarcode &source)
{
    FHeight = source.FHeight;
    FText = source.FText;
    FTop = source.FTop;
    FLeft = source.FLeft;
    FModul = source.FModul;
    FRatio = source.FRatio;
    FTyp = source.FTyp;
    FCheckSum = source.FCheckSum;
    FAngle = source.FAngle;
    FColor = source.FColor;
    FColorBar = source.FColorBar;
    FCheckSumMethod = source.FCheckSumMethod;
}

void TbcBarcode::MakeModules()
{
    if (IsKnownType(FTyp)) {
        const TTypeInfo &info = TypeInfo[FTyp];
        if (info.RatioMin > 0) {
            if (FRatio < info.RatioMin)
                FRatio = info.RatioMin;
            else if (FRatio > info.RatioMax)
                FRatio = info.RatioMax;
        }
    }
    // Widths beyond signed 8 bits are outside what the engine supports; they wrap as the
    // 8-bit fields they are stored in.
    modules[0] = static_cast<int8_t>(FModul);
    modules[1] = static_cast<int8_t>(RoundEven(FModul * FRatio));
    modules[2] = static_cast<int8_t>(modules[1] * 3 / 2);
    modules[3] = static_cast<int8_t>(modules[1] * 2);
}

const std::string &TbcBarcode::MakeData()
{
    MakeModules();
    TbcEncodeJob job{FText, FPattern, FTextReal, FScratch, FScratch2, FTyp, FCheckSum, FCheckSumMethod, {}};
    if (!Encode(job))
        throw EBarcodeError(job.Refusal);
    return FPattern;
}

bool TbcBarcode::CanEncode(TbcBarcodeType typ, std::string_view text, bool checkSum, TbcCheckSumMethod method,
                           TBarcodeRefusal *refusal, int *naturalWidth)
{
    std::string workText(text);
    std::string pattern;
    std::string textReal;
    std::string scratch;
    std::string scratch2;
    TbcEncodeJob job{workText, pattern, textReal, scratch, scratch2, typ, checkSum, method, {}};
    bool ok = Encode(job);
    if (ok && naturalWidth) {
        const TbcBarcode defaults;
        try {
            *naturalWidth = defaults.PatternWidth(pattern);
        } catch (const EBarcodeError &error) {
            job.Refusal = error.Refusal();
            ok = false;
        }
    }
    if (refusal)
        *refusal = std::move(job.Refusal);
    return ok;
}

TbcBarcode::TBarProps TbcBarcode::OneBarProps(char c) const
{
    switch (c) {
    case '0':
    case '1':
    case '2':
    case '3':
        return {modules[c - '0'], false, false};
    case '5':
    case '6':
    case '7':
    case '8':
        return {modules[c - '5'], true, false};
    case 'A':
    case 'B':
    case 'C':
    case 'D':
        return {modules[c - 'A'], true, true};
    default:
        throw EBarcodeError({TBarcodeReason::PatternFault, {}});
    }
}

int TbcBarcode::PatternWidth(std::string_view pattern) const
{
    int width = 0;
    for (char c : pattern)
        width += OneBarProps(c).Width;
    return width;
}

int TbcBarcode::GetWidth()
{
    return PatternWidth(MakeData());
}

std::string TbcBarcode::SetLen(size_t n) const
{
    return ::SetLen(FText, n);
}

std::string TbcBarcode::DoCheckSumming(std::string_view text) const
{
    return ::DoCheckSumming(text, FCheckSumMethod);
}

int TbcBarcode::FontPixelHeight() const
{
    // The height of a text line at the screen's 96 dots per inch.
    if (FFont.pixelSize() > 0)
        return FFont.pixelSize();
    return RoundEven(FFont.pointSizeF() * 96.0 / 72.0);
}

QSize TbcBarcode::LayOutWork(const QRect &rect, bool showText, int width)
{
    FLeft = 0;
    FTop = 0;
    const int t = FontPixelHeight() + 2;

    const double turn = std::fmod(std::fabs(FAngle), 180.0);
    const bool horizontal = turn == 0.0;
    if (width <= 0)
        return {};
    // The work image keeps the aspect ratio of the target rectangle and the bars their
    // natural width, so one stretch scales the whole symbol.
    QSize size;
    if (horizontal) {
        const double scale = double(rect.width()) / width;
        if (!(scale > 0))
            return {};
        FHeight = RoundEven(rect.height() / scale);
        size = QSize(width, FHeight);
    } else {
        const double scale = double(rect.height()) / width;
        if (!(scale > 0))
            return {};
        FHeight = RoundEven(rect.width() / scale);
        size = QSize(FHeight, width);
    }
    if (showText) {
        const bool eanUpc = FTyp >= bcCodeEAN8 && FTyp <= bcCodeUPC_E1;
        const int band = eanUpc ? t / 2 : t + 2;
        const int offset = eanUpc ? (t + 2) / 2 : t + 2;
        FHeight -= band;
        if (FAngle == 180)
            FTop = offset;
        else if (FAngle == 270)
            FLeft = offset;
    }
    return size.isEmpty() ? QSize() : size;
}

QImage TbcBarcode::RenderWorkImage(const QRect &rect, bool showText)
{
    const std::string &pattern = MakeData();
    const int width = PatternWidth(pattern);
    return PaintWork(pattern, width, LayOutWork(rect, showText, width));
}

QImage TbcBarcode::PaintWork(std::string_view pattern, int width, const QSize &size) const
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    DoLines(pattern, width, painter);
    return image;
}

std::optional<TDarkCells> TbcBarcode::UprightCells(std::string_view pattern, const QSize &size) const
{
    // DoLines fills each upright bar from the top row through the row below the last one
    // (a GDI rectangle with its bottom edge included), cut off by the work image.
    if (FAngle != 0.0 || FColorBar != QColor(Qt::black) || FColor != QColor(Qt::white) || FTop < 0 || FHeight < 0)
        return std::nullopt;
    TDarkCells cells;
    cells.Width = size.width();
    cells.Height = size.height();
    const int bottom = std::min(FTop + FHeight + 1, size.height());
    if (bottom <= FTop)
        return std::nullopt;
    cells.Ys = {FTop, bottom};
    cells.Xs.reserve(pattern.size() + 1);
    cells.Dark.reserve(pattern.size());
    int x = FLeft;
    cells.Xs.push_back(x);
    for (char c : pattern) {
        const TBarProps props = OneBarProps(c);
        if (props.IsHalf || props.Width <= 0)
            return std::nullopt;
        x += props.Width;
        cells.Xs.push_back(x);
        cells.Dark.push_back(props.IsBar ? 1 : 0);
    }
    if (x > size.width())
        return std::nullopt;
    return cells;
}

void TbcBarcode::DrawBarcode(QPainter &canvas, const QRect &rect, bool showText)
{
    // On a printer the bars of a quarter-turned symbol go out as rectangles with exactly
    // the stretch of the work image; other angles keep the image. An upright symbol's bars
    // come straight from the pattern, without the image.
    // The symbol is encoded and laid out once, for the bars and for the image alike.
    const std::string &pattern = MakeData();
    const int width = PatternWidth(pattern);
    const QSize size = LayOutWork(rect, showText, width);
    const bool vector = IsVectorPainter(canvas);
    if (vector && FAngle == 0.0) {
        if (size.isEmpty())
            return;
        if (const std::optional<TDarkCells> cells = UprightCells(pattern, size)) {
            FillDarkCells(canvas, QRectF(rect), *cells);
            return;
        }
    }
    const QImage image = PaintWork(pattern, width, size);
    if (image.isNull())
        return;
    if (std::fmod(FAngle, 90.0) == 0.0 && vector && FillBlackPixels(canvas, QRectF(rect), image))
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(rect, image);
    canvas.restore();
}

void TbcBarcode::DoLines(std::string_view pattern, int width, QPainter &canvas) const
{
    const double alpha = FAngle / 180.0 * std::numbers::pi;
    const double sinA = std::sin(alpha);
    const double cosA = std::cos(alpha);
    const int w = width;
    const int h = FHeight;

    // Shift the turned box of w x h back into positive coordinates; the quadrant follows the
    // signs of the computed sine and cosine.
    QPoint origin(FLeft, FTop);
    if (sinA >= 0 && cosA >= 0)
        origin += QPoint(0, RoundEven(w * sinA));
    else if (sinA >= 0)
        origin += QPoint(-RoundEven(w * cosA), RoundEven(w * sinA - h * cosA));
    else if (cosA >= 0)
        origin += QPoint(-RoundEven(h * sinA), 0);
    else
        origin += QPoint(-RoundEven(w * cosA) - RoundEven(h * sinA), -RoundEven(h * cosA));
    QPoint nudge(0, 0);
    if (FAngle == 90)
        nudge = QPoint(0, -1);
    else if (FAngle == 180)
        nudge = QPoint(-1, 0);
    const auto turnPoint = [&](int px, int py) {
        return QPoint(RoundEven(px * cosA + py * sinA), RoundEven(-px * sinA + py * cosA)) + origin + nudge;
    };

    // Quarter turns keep every element an axis-parallel rectangle, filled with its edges
    // included; any other angle fills the turned polygon.
    const bool quarter = std::fmod(FAngle, 90.0) == 0.0;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    int x = 0;
    for (char c : pattern) {
        const TBarProps props = OneBarProps(c);
        const QColor &color = props.IsBar ? FColorBar : FColor;
        const int elementHeight = props.IsHalf ? h * 2 / 5 : h;
        int y0 = 0;
        int y1 = elementHeight;
        if (props.IsHalf) {
            y0 = h - y0;
            y1 = h - y1;
        }
        const int x1 = x + props.Width - 1;
        if (props.Width > 0) {
            const QPoint corners[4] = {turnPoint(x, y0), turnPoint(x, y1), turnPoint(x1, y1), turnPoint(x1, y0)};
            if (quarter) {
                const int left = std::min(corners[0].x(), corners[2].x());
                const int right = std::max(corners[0].x(), corners[2].x());
                const int top = std::min(corners[0].y(), corners[2].y());
                const int bottom = std::max(corners[0].y(), corners[2].y());
                canvas.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
            } else {
                canvas.setPen(QPen(color, 1));
                canvas.setBrush(color);
                canvas.drawPolygon(corners, 4);
            }
        }
        x += props.Width;
    }
}
