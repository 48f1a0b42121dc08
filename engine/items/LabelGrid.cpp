#include "engine/items/LabelGrid.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/foundation/Utils.h"
#include "engine/items/GridLengthList.h"
#include "engine/items/ShapePainting.h"
#include "engine/items/ShapeValues.h"

namespace {

const TFixed kHalfMillimetre = TFixed::FromRaw(5000);
// What a file that lacks the lists stands for; a new grid starts as "10,10,10" instead.
const QString kReadDefaultList = QStringLiteral("10,8,8");
// The most the entries of one list add up to.
constexpr TFixed kMaxGridExtent = TFixed::FromRaw(kMaxGridEntry.raw * kMaxGridLines);

// a × b / c to the nearest integer, halves to even, without overflow for any 64-bit inputs
// whose result fits; c > 0.
std::optional<qint64> MulDivHalfEven(qint64 a, qint64 b, qint64 c)
{
    const __int128 n = static_cast<__int128>(a) * b;
    __int128 q = n / c;
    const __int128 r = n % c;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > c || (twice == c && (q % 2 != 0)))
        q += n < 0 ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(q);
}

} // namespace

TLabelGrid::TLabelGrid(TLabelPrint *_Owner) : TLabelItem(_Owner)
{
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = TFixed::FromInt(40);
    FBottom = TFixed::FromInt(40);
    IsRegularRect = true;
}

QString TLabelGrid::ClassName() const
{
    return QStringLiteral("TLabelGrid");
}

// ---- counts and lists ------------------------------------------------------------------

TFixed TLabelGrid::Extent(const TAxis &axis) const
{
    return axis.Vertical ? Height() : Width();
}

void TLabelGrid::SetExtent(const TAxis &axis, TFixed value)
{
    if (axis.Vertical)
        SetHeight(value);
    else
        SetWidth(value);
}

void TLabelGrid::StoreList(const TAxis &axis, const QList<TFixed> &values)
{
    *axis.List = JoinLengthList(values);
    *axis.Count = static_cast<int>(values.size());
    SetExtent(axis, SumLengths(values));
}

void TLabelGrid::SetCount(const TAxis &axis, int value)
{
    const int n = std::clamp(value, 1, kMaxGridLines);
    // The stored list is always in its written form, so it reads back whole; it is never
    // empty, so there is always a last entry to copy.
    QList<TFixed> values = ReadLengthList(*axis.List);
    values.resize(std::min<qsizetype>(values.size(), n));
    while (values.size() < n)
        values.append(values.last());
    StoreList(axis, values);
}

// The last entry takes what rounding the others left over, so the entries add up to the
// extent: a label file takes a grid's extent from its lists, and the grid must come back
// from it as it was saved.
void TLabelGrid::StoreSpread(const TAxis &axis, QList<TFixed> values, TFixed extent)
{
    values.last() = extent - (SumLengths(values) - values.last());
    StoreList(axis, values);
}

void TLabelGrid::Equalize(const TAxis &axis)
{
    const int n = std::max(1, *axis.Count);
    const TFixed each = TFixed::FromRaw(*MulDivHalfEven(Extent(axis).raw, 1, n));
    StoreSpread(axis, QList<TFixed>(n, each), Extent(axis));
}

// Scales every entry by the new extent over their sum, the factor and each entry rounded to
// four decimals. Entries that sum to nothing share the extent equally. An extent the entries
// cannot take (none, or one that would make an entry longer than a grid holds) is not
// taken: the extent goes back to the entries' sum.
void TLabelGrid::Rescale(const TAxis &axis)
{
    QList<TFixed> values = ReadLengthList(*axis.List);
    const TFixed sum = SumLengths(values);
    const TFixed extent = Extent(axis);
    if (extent.raw <= 0) {
        StoreList(axis, values);
        return;
    }
    if (sum.raw <= 0) {
        Equalize(axis);
        return;
    }
    const std::optional<qint64> factor = MulDivHalfEven(extent.raw, TFixed::Scale, sum.raw);
    for (TFixed &v : values) {
        const std::optional<qint64> scaled =
            factor ? MulDivHalfEven(v.raw, *factor, TFixed::Scale) : std::optional<qint64>();
        if (!scaled || TFixed::FromRaw(*scaled) > kMaxGridEntry || TFixed::FromRaw(*scaled) < -kMaxGridEntry) {
            StoreList(axis, ReadLengthList(*axis.List));
            return;
        }
        v = TFixed::FromRaw(*scaled);
    }
    StoreSpread(axis, values, extent);
}

void TLabelGrid::SetRowCnt(int value)
{
    SetCount(Rows(), value);
}

void TLabelGrid::SetColumnCnt(int value)
{
    SetCount(Columns(), value);
}

bool TLabelGrid::SetRowHeights(const QString &value)
{
    QList<TFixed> values;
    if (!ParseLengthList(value, &values))
        return false;
    StoreList(Rows(), values);
    return true;
}

bool TLabelGrid::SetColumnWidths(const QString &value)
{
    QList<TFixed> values;
    if (!ParseLengthList(value, &values))
        return false;
    StoreList(Columns(), values);
    return true;
}

void TLabelGrid::EqualRows()
{
    Equalize(Rows());
}

void TLabelGrid::EqualCols()
{
    Equalize(Columns());
}

void TLabelGrid::HeightChange()
{
    Rescale(Rows());
}

void TLabelGrid::WidthChange()
{
    Rescale(Columns());
}

// ---- drawing ---------------------------------------------------------------------------

// Top border, inner rows, bottom border, then left border, inner columns, right border. Each
// row moves the line down by its own rounded height, so the bottom border lies at the sum of
// the rounded heights below the top.
void TLabelGrid::Paint(QPainter &Canvas, const TItemPixelMap &map) const
{
    const QList<TFixed> rows = ReadLengthList(FRowHeights);
    const QList<TFixed> columns = ReadLengthList(FColumnWidths);
    TLineLook border;
    border.Width = map.PenWidth(FLineWidthBorder);
    border.StartCap = TLineCap::Round;
    border.EndCap = TLineCap::Round;
    TLineLook inner = border;
    inner.Width = map.PenWidth(FLineWidthInner);

    const auto line = [&](qint64 x1, qint64 y1, qint64 x2, qint64 y2, const TLineLook &look) {
        const QPoint a(ClampPixel(double(x1)), ClampPixel(double(y1)));
        const QPoint b(ClampPixel(double(x2)), ClampPixel(double(y2)));
        DrawStyledLine(Canvas, map.Turn(a), map.Turn(b), look);
    };
    const qint64 left = map.X(FLeft);
    const qint64 right = map.X(FRight);
    const qint64 top = map.Y(FTop);
    const qint64 bottom = map.Y(FBottom);

    qint64 y = top;
    if (FHasTopLine)
        line(left, y, right, y, border);
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        y += map.LengthY(rows.at(i));
        line(left, y, right, y, inner);
    }
    y += map.LengthY(rows.last());
    if (FHasBottomLine)
        line(left, y, right, y, border);

    qint64 x = left;
    if (FHasLeftLine)
        line(x, top, x, bottom, border);
    for (qsizetype i = 0; i + 1 < columns.size(); ++i) {
        x += map.LengthX(columns.at(i));
        line(x, top, x, bottom, inner);
    }
    x += map.LengthX(columns.last());
    if (FHasRightLine)
        line(x, top, x, bottom, border);
}

void TLabelGrid::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    Paint(Canvas, TItemPixelMap::Screen(FOwner, xOff, yOff));
}

void TLabelGrid::Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle)
{
    Paint(Canvas, TItemPixelMap::Printer(FOwner, xOff, yOff, dx, dy, Angle));
}

void TLabelGrid::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelGrid::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelGrid::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelGrid::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 3);
}

// ---- copy and file ---------------------------------------------------------------------

std::unique_ptr<TLabelItem> TLabelGrid::Copy() const
{
    auto copy = std::make_unique<TLabelGrid>(FOwner);
    CopyBaseTo(*copy);
    copy->FLineWidthBorder = FLineWidthBorder;
    copy->FLineWidthInner = FLineWidthInner;
    // Through the setters, as the frame sets them: the copy's extent is the sum of its lists.
    copy->SetRowCnt(FRowCnt);
    copy->SetColumnCnt(FColumnCnt);
    copy->SetRowHeights(FRowHeights);
    copy->SetColumnWidths(FColumnWidths);
    copy->FHasTopLine = FHasTopLine;
    copy->FHasLeftLine = FHasLeftLine;
    copy->FHasRightLine = FHasRightLine;
    copy->FHasBottomLine = FHasBottomLine;
    return copy;
}

void TLabelGrid::Save2Node(TXmlNode node) const
{
    // The common children already hold the position and size; the grid adds its own after them.
    TLabelItem::Save2Node(node);
    node.vecSetSonValue(QStringLiteral("LineWidthBorder"), FixedToStr(FLineWidthBorder));
    node.vecSetSonValue(QStringLiteral("LineWidthInner"), FixedToStr(FLineWidthInner));
    node.vecSetSonValue(QStringLiteral("RowCnt"), QString::number(FRowCnt));
    node.vecSetSonValue(QStringLiteral("ColumnCnt"), QString::number(FColumnCnt));
    node.vecSetSonValue(QStringLiteral("RowHeights"), FRowHeights);
    node.vecSetSonValue(QStringLiteral("ColumnWidths"), FColumnWidths);
    node.vecSetSonValue(QStringLiteral("HasTopLine"), BoolToStr01(FHasTopLine));
    node.vecSetSonValue(QStringLiteral("HasLeftLine"), BoolToStr01(FHasLeftLine));
    node.vecSetSonValue(QStringLiteral("HasRightLine"), BoolToStr01(FHasRightLine));
    node.vecSetSonValue(QStringLiteral("HasBottomLine"), BoolToStr01(FHasBottomLine));
}

// A list read from a file never fails: entries that are not lengths count 0. The count and
// extent stored beside it tell how a list written with decimal commas was meant; the grid's
// extent is the list's sum, whatever was stored.
void TLabelGrid::LoadList(const TAxis &axis, const TXmlNode &node, const QString &listName, const QString &countName,
                          TFixed storedExtent)
{
    int storedCount = 0;
    const bool hasCount = TryStrToInt(node.vecGetSonValue(countName, QString()), &storedCount);
    // An extent no list adds up to tells nothing about the list.
    const bool extentTells = storedExtent >= -kMaxGridExtent && storedExtent <= kMaxGridExtent;
    const QString text = node.vecGetSonValue(listName, kReadDefaultList);
    StoreList(axis, ReadLengthList(text, hasCount ? std::optional<int>(storedCount) : std::nullopt,
                                   extentTells ? std::optional<TFixed>(storedExtent) : std::nullopt));
}

// The read defaults differ from a new grid's: inner lines 0.5 mm, lists "10,8,8", no sides.
void TLabelGrid::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    // Only read: a stored extent is never set, so no value in a file can take an edge past
    // what a length holds before the lists decide the extent.
    const TFixed storedHeight = Height();
    const TFixed storedWidth = Width();
    FLineWidthBorder = ReadFixedSon(node, QStringLiteral("LineWidthBorder"), kHalfMillimetre);
    FLineWidthInner = ReadFixedSon(node, QStringLiteral("LineWidthInner"), kHalfMillimetre);
    SetRowCnt(ReadIntSon(node, QStringLiteral("RowCnt"), 3));
    SetColumnCnt(ReadIntSon(node, QStringLiteral("ColumnCnt"), 3));
    LoadList(Rows(), node, QStringLiteral("RowHeights"), QStringLiteral("RowCnt"), storedHeight);
    LoadList(Columns(), node, QStringLiteral("ColumnWidths"), QStringLiteral("ColumnCnt"), storedWidth);
    FHasTopLine = ReadBoolSon(node, QStringLiteral("HasTopLine"), false);
    FHasLeftLine = ReadBoolSon(node, QStringLiteral("HasLeftLine"), false);
    FHasRightLine = ReadBoolSon(node, QStringLiteral("HasRightLine"), false);
    FHasBottomLine = ReadBoolSon(node, QStringLiteral("HasBottomLine"), false);
}
