/*
 * Keeps a label document's items, parameters and serial numbers: it adds, copies, deletes and
 * orders items, gives each new one a free name and a cascade position, and reads parameter and
 * serial-number values. Items are owned in FItems. Deleted items move to ItemsRemoved and stay
 * alive, and names are checked against both lists. Item edits end in SaveCurState, which
 * BeginStep/EndStep can gather into one step. Drawing order is each item's Order: Sort puts the
 * vector in that order and ReOrder numbers it 1..n again.
 */
#include "engine/document/LabelPrint.h"

#include <algorithm>
#include <cmath>

#include "engine/binding/SqlSource.h"
#include "engine/foundation/GLang.h"
#include "platform/AppError.h"

namespace {

// The cascade GenItemPosition walks: start at (10,10) and step 5 right and down while top is below
// 50. Then go 30 back left and up to the start, e.g. (50,50) becomes (20,10).
const TFixed kCascadeStart = TFixed::FromInt(10);
const TFixed kCascadeStep = TFixed::FromInt(5);
const TFixed kCascadeBottom = TFixed::FromInt(50);
const TFixed kCascadeNextColumn = TFixed::FromInt(30);

// Whether two edges lie within a millimetre, the difference rounded to whole millimetres.
bool Near(TFixed a, TFixed b)
{
    // The difference is rounded half-to-even: 1.4 and 1.5 round to 1 and 2, so edges 1.4 apart are
    // near and edges 1.5 apart are not.
    return std::abs(RoundHalfEven((a - b).ToDouble())) <= 1;
}

// The union of the items' edges, of the selected ones only or of all; a null rectangle when no
// item counts.
QRectF BoundingBox(const TLabelItemList &items, bool selectedOnly)
{
    bool any = false;
    TFixed left, top, right, bottom;
    for (const auto &item : items) {
        if (selectedOnly && !item->Selected())
            continue;
        if (!any) {
            left = item->Left();
            top = item->Top();
            right = item->Right();
            bottom = item->Bottom();
            any = true;
            continue;
        }
        left = std::min(left, item->Left());
        top = std::min(top, item->Top());
        right = std::max(right, item->Right());
        bottom = std::max(bottom, item->Bottom());
    }
    if (!any)
        return QRectF();
    return QRectF(QPointF(static_cast<float>(left.ToDouble()), static_cast<float>(top.ToDouble())),
                  QPointF(static_cast<float>(right.ToDouble()), static_cast<float>(bottom.ToDouble())));
}

} // namespace

TLabelPrint::TLabelPrint()
{
    // The new, empty document is the history's single state.
    StartHistory();
}

TLabelPrint::~TLabelPrint()
{
    // Items may point back at the document while they go; free them first.
    CurPrintItem = nullptr;
    FItems.clear();
    ItemsRemoved.clear();
}

// ---- items --------------------------------------------------------------------------

QString TLabelPrint::ItemNamePrefix(const QString &className)
{
    // A class not in this table gets an empty prefix, so its generated names are bare numbers.
    static const struct {
        const char *className;
        const char *prefix;
    } prefixes[] = {
        {"TLabelBar1D", "Barcode"}, {"TLabelBar2D", "Barcode2D"}, {"TLabelConvert", "ConvertBox"},
        {"TLabelGrid", "Grid"},     {"TLabelLine", "Line"},       {"TLabelPic", "Picture"},
        {"TLabelRect", "Shape"},    {"TLabelText", "Text"},
    };
    for (const auto &row : prefixes) {
        if (className == QLatin1String(row.className))
            return QLatin1String(row.prefix);
    }
    return {};
}

bool TLabelPrint::NameInUse(const QString &name) const
{
    // Removed items keep their names too: an undo or redo must find the right object.
    auto bears = [&name](const std::unique_ptr<TLabelItem> &item) { return item->Name() == name; };
    return std::any_of(FItems.begin(), FItems.end(), bears) ||
           std::any_of(ItemsRemoved.begin(), ItemsRemoved.end(), bears);
}

void TLabelPrint::GenItemName(TLabelItem *item) const
{
    const QString prefix = ItemNamePrefix(item->ClassName());
    // Takes the lowest free number: with Text1 and Text3 in use, a new text becomes Text2.
    for (qint64 n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!NameInUse(name)) {
            item->SetName(name);
            return;
        }
    }
}

void TLabelPrint::GenItemPosition(TLabelItem *item) const
{
    TFixed left = kCascadeStart;
    TFixed top = kCascadeStart;
    auto taken = [this](TFixed l, TFixed t) {
        return std::any_of(FItems.begin(), FItems.end(), [l, t](const std::unique_ptr<TLabelItem> &other) {
            return Near(other->Left(), l) && Near(other->Top(), t);
        });
    };
    // Every taken spot belongs to an item, so the walk ends after at most as many steps as
    // there are items.
    while (taken(left, top)) {
        // Each step on the diagonal takes the next free spot; a spot counts as taken only when
        // both edges are Near an item's.
        if (top < kCascadeBottom) {
            left = left + kCascadeStep;
            top = top + kCascadeStep;
        } else {
            left = left - kCascadeNextColumn;
            top = kCascadeStart;
        }
    }
    // The size is read before the move and written back after it, so the item keeps the size it
    // had before SetLeft and SetTop.
    const TFixed width = item->Width();
    const TFixed height = item->Height();
    item->SetLeft(left);
    item->SetTop(top);
    item->SetWidth(width);
    item->SetHeight(height);
}

TLabelItem *TLabelPrint::AddItem(std::unique_ptr<TLabelItem> item)
{
    TLabelItem *added = item.get();
    added->SetOwner(this);
    // One above the count puts the new item on top of the drawing order.
    added->SetOrder(static_cast<int>(FItems.size()) + 1);
    GenItemName(added);
    GenItemPosition(added);
    // Deselects every other item, so the new item is the only selection and becomes the current
    // item.
    for (const auto &other : FItems)
        other->SetSelected(false);
    // A text comes in fitted to its glyphs: the box is what its step records.
    added->ChangeSizeByFontSize();
    FItems.push_back(std::move(item));
    added->SetSelected(true);
    CurPrintItem = added;
    // Runs after the push, so the recorded state holds the new item.
    SaveCurState();
    return added;
}

TLabelItem *TLabelPrint::CopyItem(const TLabelItem *item)
{
    // A null source adds nothing and records no state; unlike AddItem, the selection and the
    // current item stay as they are.
    if (!item)
        return nullptr;
    std::unique_ptr<TLabelItem> copy = item->Copy();
    copy->SetOrder(static_cast<int>(FItems.size()) + 1);
    // A copy bearing its source's name would make undo move the wrong item.
    GenItemName(copy.get());
    TLabelItem *added = copy.get();
    added->ChangeSizeByFontSize();
    FItems.push_back(std::move(copy));
    SaveCurState();
    return added;
}

int TLabelPrint::IndexOf(const TLabelItem *item) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

void TLabelPrint::DelItem(TLabelItem *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    if (CurPrintItem == item)
        CurPrintItem = nullptr;
    // Moves the item instead of freeing it, so its pointer and name stay valid for an undo; the
    // others keep their orders, gaps included.
    ItemsRemoved.push_back(std::move(FItems[static_cast<size_t>(index)]));
    FItems.erase(FItems.begin() + index);
    SaveCurState();
}

void TLabelPrint::DelSelectedItem()
{
    // A locked document deletes nothing.
    if (FIsLock)
        return;
    // One action, one step, however many items it takes.
    BeginStep();
    // Walks backwards, so erasing index i does not shift the indexes still to visit.
    for (int i = static_cast<int>(FItems.size()) - 1; i >= 0; --i) {
        if (FItems[static_cast<size_t>(i)]->Selected())
            DelItem(FItems[static_cast<size_t>(i)].get());
    }
    CurPrintItem = nullptr;
    EndStep();
}

void TLabelPrint::Sort()
{
    // Stable: items with equal orders keep their vector order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const std::unique_ptr<TLabelItem> &a, const std::unique_ptr<TLabelItem> &b) {
                         return a->Order() < b->Order();
                     });
}

void TLabelPrint::ReOrder()
{
    if (FIsLock)
        return;
    int order = 1;
    for (const auto &item : FItems)
        item->SetOrder(order++);
}

void TLabelPrint::LevelTop()
{
    if (!CurPrintItem)
        return;
    // Example: with three items the current one takes 4, sorts last and is renumbered 3.
    CurPrintItem->SetOrder(static_cast<int>(FItems.size()) + 1);
    Sort();
    ReOrder();
}

void TLabelPrint::LevelBottom()
{
    if (!CurPrintItem)
        return;
    // 0 sorts before the orders 1..n that ReOrder gives.
    CurPrintItem->SetOrder(0);
    Sort();
    ReOrder();
}

TLabelItem *TLabelPrint::GetFirstSlectedItem() const
{
    // Walks from the end, so the result is the last selected item in drawing order.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if ((*it)->Selected())
            return it->get();
    }
    return nullptr;
}

int TLabelPrint::GetSelectCnt() const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(),
                                          [](const std::unique_ptr<TLabelItem> &item) { return item->Selected(); }));
}

void TLabelPrint::UpdateTextValue()
{
    for (const auto &item : FItems)
        item->UpdateTextValue();
}

QString TLabelPrint::RefreshTextValues()
{
    QString first;
    for (const auto &item : FItems) {
        try {
            item->UpdateTextValue();
        } catch (const EAppError &e) {
            if (first.isEmpty())
                first = e.Message();
        }
    }
    return first;
}

void TLabelPrint::UpdateTextSize()
{
    for (const auto &item : FItems) {
        item->UpdateTextValue();
        // Only plain text items resize; other kinds only refresh their values.
        if (item->ClassName() == QLatin1String("TLabelText"))
            item->ChangeSizeByFontSize();
    }
}

bool TLabelPrint::FitToContent()
{
    bool changed = false;
    for (const auto &item : FItems) {
        // Only the kinds whose box follows their content fit themselves; the others keep it.
        const QRectF before = item->ItemRect();
        item->ChangeSizeByFontSize();
        changed = changed || item->ItemRect() != before;
    }
    // FitLabelToItems comes first in the expression, so the label is fitted even when an item
    // already changed.
    return FitLabelToItems() || changed;
}

QRectF TLabelPrint::SelectedRect() const
{
    return BoundingBox(FItems, true);
}

QRectF TLabelPrint::MaxItemRect() const
{
    return BoundingBox(FItems, false);
}

// ---- parameters and serial numbers ----------------------------------------------------

TLabelPara *TLabelPrint::AddPara(std::unique_ptr<TLabelPara> para)
{
    // The returned pointer belongs to the document and stays valid until DelPara removes that
    // entry.
    FParas.push_back(std::move(para));
    return FParas.back().get();
}

TLabelSN *TLabelPrint::AddSN(std::unique_ptr<TLabelSN> sn)
{
    FSNs.push_back(std::move(sn));
    return FSNs.back().get();
}

void TLabelPrint::DelPara(TLabelPara *para)
{
    // Frees the matching entry; a pointer the list does not hold changes nothing.
    std::erase_if(FParas, [para](const std::unique_ptr<TLabelPara> &p) { return p.get() == para; });
}

void TLabelPrint::DelSN(TLabelSN *sn)
{
    std::erase_if(FSNs, [sn](const std::unique_ptr<TLabelSN> &s) { return s.get() == sn; });
}

// The first parameter of that name; a missing name gives an empty value, whereas SetParaValue
// raises.
QString TLabelPrint::GetParaValue(const QString &ParaName) const
{
    for (const auto &para : FParas) {
        if (para->Name == ParaName)
            return para->Value;
    }
    return {};
}

void TLabelPrint::SetParaValue(const QString &ParaName, const QString &ParaValue)
{
    for (const auto &para : FParas) {
        if (para->Name == ParaName) {
            para->Value = ParaValue;
            return;
        }
    }
    // The message is built from the current language's texts around the parameter name.
    const TGLang &lang = CurrentLang();
    throw EAppError(
        QStringLiteral("%1 [%2] %3!").arg(lang.Msg(&TGLang::sMsgPara), ParaName, lang.Msg(&TGLang::sMsgNotExist)));
}

TLabelSN *TLabelPrint::FindSN(const QString &SNName) const
{
    for (const auto &sn : FSNs) {
        if (sn->Name == SNName)
            return sn.get();
    }
    return nullptr;
}

QString TLabelPrint::GetSNValue(const QString &SNName) const
{
    const TLabelSN *sn = FindSN(SNName);
    if (!sn)
        return {};
    QString value = sn->ValueCur;
    // Styles above 3 count in the definition's own characters and pad with the first of them;
    // without any characters there is nothing to pad with.
    const bool ownAlphabet = sn->Style > 3;
    // Example: with style 2, SNLen 5 and value "42" the result is "00042"; with style 5, CharsUsed
    // "ABC", SNLen 3 and value "B" it is "AAB". A value longer than SNLen is not cut.
    if (!ownAlphabet || !sn->CharsUsed.isEmpty()) {
        const QChar pad = ownAlphabet ? sn->CharsUsed.at(0) : QLatin1Char('0');
        if (value.size() < sn->SNLen)
            value = QString(sn->SNLen - value.size(), pad) + value;
    }
    return sn->Prefix + value + sn->Suffix;
}
