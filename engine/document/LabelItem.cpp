#include "engine/document/LabelItem.h"

#include <algorithm>
#include <limits>

#include "barcode/refusal/BarcodeRefusal.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"

namespace {

const TFixed kCopyShift = TFixed::FromInt(5);
const QString kSelected = QStringLiteral("Selected");

TFixed ReadLength(const TXmlNode &node, const QString &name)
{
    return StrToFixed(node.vecGetSonValue(name, QStringLiteral("0")));
}

// The far edge of a stored edge and size. A file may hold any number: an edge past what a
// length holds stops at its end (the loader then refuses the size as out of range), so no
// file makes the reading overflow.
TFixed FarEdge(TFixed edge, TFixed size)
{
    qint64 far = 0;
    if (__builtin_add_overflow(edge.raw, size.raw, &far))
        far = size.raw > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return TFixed::FromRaw(far);
}

} // namespace

TLabelItem::TLabelItem(TLabelPrint *_Owner) : FOwner(_Owner)
{
}

TLabelItem::~TLabelItem() = default;

void TLabelItem::DrawSelf(QPainter &, TFixed, TFixed, double, bool)
{
}
void TLabelItem::PrintSelf(QPainter &, TFixed, TFixed, double, double)
{
}
void TLabelItem::PrintSelf90(QPainter &, TFixed, TFixed, double, double)
{
}
void TLabelItem::PrintSelf180(QPainter &, TFixed, TFixed, double, double)
{
}
void TLabelItem::PrintSelf270(QPainter &, TFixed, TFixed, double, double)
{
}
void TLabelItem::WidthChange()
{
}
void TLabelItem::HeightChange()
{
}
void TLabelItem::SizingRightFont_d(TFixed, TFixed)
{
}
void TLabelItem::SizingBottomFont_d(TFixed, TFixed)
{
}
void TLabelItem::ChangeSizeByFontSize()
{
}

void TLabelItem::PrepareToPrint()
{
}

bool TLabelItem::CheckContent(QString *) const
{
    return true;
}

QString TLabelItem::DrawRefusal() const
{
    QString why;
    CheckContent(&why);
    return why;
}

QString TLabelItem::SymbolRoomRefusal() const
{
    if (FRight > FLeft && FBottom > FTop)
        return {};
    return RefusalText({TBarcodeReason::NoRoom, {}});
}

void TLabelItem::StartMoving(TFixed X, TFixed Y)
{
    startX = X;
    startY = Y;
    startLeft = FLeft;
    startTop = FTop;
    startRight = FRight;
    startBottom = FBottom;
}

bool TLabelItem::IsMatch(TFixed X, TFixed Y) const
{
    return std::min(FLeft, FRight) < X && X < std::max(FLeft, FRight) && std::min(FTop, FBottom) < Y &&
           Y < std::max(FTop, FBottom);
}

void TLabelItem::StartSizing(TFixed X, TFixed Y)
{
    // The lock forbids sizing: no drag starts, so none can be left under way.
    if (FOwner && FOwner->FIsLock)
        return;
    StartMoving(X, Y);
    IsSizing = true;
}

void TLabelItem::StopSizing()
{
    WidthChange();
    HeightChange();
    IsSizing = false;
}

void TLabelItem::DoingMoving(TFixed X, TFixed Y)
{
    const TFixed dx = X - startX;
    const TFixed dy = Y - startY;
    FLeft = startLeft + dx;
    FRight = startRight + dx;
    FTop = startTop + dy;
    FBottom = startBottom + dy;
}

void TLabelItem::Offset(TFixed offsetX, TFixed offsetY)
{
    FLeft = FLeft + offsetX;
    FRight = FRight + offsetX;
    FTop = FTop + offsetY;
    FBottom = FBottom + offsetY;
}

// Each edge rule moves one edge with the mouse; a regular item keeps at least 1 mm, with
// the opposite edge fixed.
void TLabelItem::SizingLeft(TFixed X, TFixed)
{
    FLeft = startLeft + (X - startX);
    if (IsRegularRect && FLeft >= FRight - kMinItemSize)
        FLeft = FRight - kMinItemSize;
}

void TLabelItem::SizingRight(TFixed X, TFixed)
{
    FRight = startRight + (X - startX);
    if (IsRegularRect && FRight <= FLeft + kMinItemSize)
        FRight = FLeft + kMinItemSize;
}

void TLabelItem::SizingTop(TFixed, TFixed Y)
{
    FTop = startTop + (Y - startY);
    if (IsRegularRect && FTop >= FBottom - kMinItemSize)
        FTop = FBottom - kMinItemSize;
}

void TLabelItem::SizingBottom(TFixed, TFixed Y)
{
    FBottom = startBottom + (Y - startY);
    if (IsRegularRect && FBottom <= FTop + kMinItemSize)
        FBottom = FTop + kMinItemSize;
}

void TLabelItem::SizingLeftTop(TFixed X, TFixed Y)
{
    SizingLeft(X, Y);
    SizingTop(X, Y);
}

void TLabelItem::SizingLeftBottom(TFixed X, TFixed Y)
{
    SizingLeft(X, Y);
    SizingBottom(X, Y);
}

void TLabelItem::SizingRightTop(TFixed X, TFixed Y)
{
    SizingRight(X, Y);
    SizingTop(X, Y);
}

void TLabelItem::SizingRightBottom(TFixed X, TFixed Y)
{
    SizingRight(X, Y);
    SizingBottom(X, Y);
}

void TLabelItem::SizingRight_d(TFixed X, TFixed)
{
    FRight = FRight + X;
    if (IsRegularRect && FRight <= FLeft + kMinItemSize)
        FRight = FLeft + kMinItemSize;
}

void TLabelItem::SizingBottom_d(TFixed, TFixed Y)
{
    FBottom = FBottom + Y;
    if (IsRegularRect && FBottom <= FTop + kMinItemSize)
        FBottom = FTop + kMinItemSize;
}

void TLabelItem::Save2NodeRoot(TXmlNode node) const
{
    node.vecSetSonValue(QStringLiteral("Name"), FName);
    node.vecSetSonValue(QStringLiteral("Left"), FixedToStr(FLeft));
    node.vecSetSonValue(QStringLiteral("Top"), FixedToStr(FTop));
    node.vecSetSonValue(QStringLiteral("Width"), FixedToStr(Width()));
    node.vecSetSonValue(QStringLiteral("Height"), FixedToStr(Height()));
    node.vecSetSonValue(QStringLiteral("Order"), QString::number(FOrder));
}

void TLabelItem::Load4NodeRoot(TXmlNode node)
{
    FName = node.vecGetSonValue(QStringLiteral("Name"), QString());
    FLeft = ReadLength(node, QStringLiteral("Left"));
    FTop = ReadLength(node, QStringLiteral("Top"));
    FRight = FarEdge(FLeft, ReadLength(node, QStringLiteral("Width")));
    FBottom = FarEdge(FTop, ReadLength(node, QStringLiteral("Height")));
    FOrder = StrToIntDef(node.vecGetSonValue(QStringLiteral("Order"), QStringLiteral("0")), 0);
}

void TLabelItem::Save2Node(TXmlNode node) const
{
    Save2NodeRoot(node);
    node.vecSetSonValue(QStringLiteral("Selected"), BoolToStr01(FSelected));
}

void TLabelItem::Load4Node(TXmlNode node)
{
    Load4NodeRoot(node);
    FSelected = StrToBool01(node.vecGetSonValue(QStringLiteral("Selected"), QStringLiteral("0")));
}

void TLabelItem::SetText(const QString &value)
{
    FText = KeptText(value);
    FTextValue = BuildTextValue();
}

QString TLabelItem::KeptText(const QString &text) const
{
    return KeptValue(text);
}

void TLabelItem::UpdateTextValue()
{
    FTextValue = BuildTextValue();
}

void TLabelItem::LoadFrame(TXmlNode frame, const QString &payload)
{
    if (!payload.isEmpty())
        frame.vecSetSonValue(PayloadElement(), payload);
    Load4Node(frame);
}

const TItemForm &TLabelItem::ItemForm() const
{
    TXmlDocument xml(ClassName());
    SaveFrame(xml.Root());
    xml.Root().vecSetSonValue(kSelected, QStringLiteral("0"));
    QString frame = QString::fromUtf8(xml.SaveToBytes());
    // The payload is told by its buffer alone: a form holding an equal copy gives way to one
    // holding the item's own, so no later call reads the megabytes to compare them.
    const QString payload = Payload();
    if (FForm.IsEmpty() || FForm.Frame() != frame || !SameBuffer(FForm.Payload(), payload))
        FForm = TItemForm(std::move(frame), PayloadElement(), payload);
    return FForm;
}

bool TLabelItem::LoadItemForm(const TItemForm &form)
{
    if (HoldsForm(form))
        return false;
    TXmlDocument xml;
    if (!xml.LoadFromBytes(form.Frame().toUtf8()) || !xml.Root())
        return false;
    const bool selected = FSelected;
    LoadFrame(xml.Root(), form.Payload());
    FSelected = selected;
    // The item now writes that form: it keeps the state's own texts, so the next state
    // shares them too.
    if (ItemForm() == form)
        FForm = form;
    return true;
}

bool TLabelItem::HoldsForm(const TItemForm &form) const
{
    // An item with a value no form can hold (one holding U+0000, a change being refused) holds
    // none: taking the form back is what mends it.
    try {
        return ItemForm() == form;
    } catch (const EValueHoldsNul &) {
        return false;
    }
}

QRectF TLabelItem::ItemRect() const
{
    return QRectF(QPointF(static_cast<float>(FLeft.ToDouble()), static_cast<float>(FTop.ToDouble())),
                  QPointF(static_cast<float>(FRight.ToDouble()), static_cast<float>(FBottom.ToDouble())));
}

void TLabelItem::CopyBaseTo(TLabelItem &copy) const
{
    copy.FOwner = FOwner;
    copy.FOrder = FOrder;
    copy.FName = FName;
    copy.FLeft = FLeft + kCopyShift;
    copy.FTop = FTop + kCopyShift;
    copy.FRight = FRight + kCopyShift;
    copy.FBottom = FBottom + kCopyShift;
    copy.FSelected = false;
    copy.FText = FText;
    copy.FTextValue = FTextValue;
    copy.CanSizingLeftTop = CanSizingLeftTop;
    copy.CanSizingLeftBottom = CanSizingLeftBottom;
    copy.CanSizingRightTop = CanSizingRightTop;
    copy.CanSizingRightBottom = CanSizingRightBottom;
    copy.IsRegularRect = IsRegularRect;
}

QString TLabelItem::BuildTextValue() const
{
    // While a file is read the document's parameters, serial numbers and table are not yet
    // all there; the document expands every text once the read is done.
    if (!FOwner || FOwner->IsReadingFile())
        return FText;
    return FOwner->ExpandPlaceholders(FText);
}
