// Undo and redo over states of the document's saved form (UndoStates.h): what the label file
// writes for every item, the page values, the data settings, the parameters and the serial
// numbers, so undoing a font, a line width, a paper setup or a parameter's value gives it
// back exactly. Items are found by name; names are unique in a document, the removed items
// included, so a state always finds the object it was taken from.
//
// The forms are the items' own (TLabelItem::ItemForm): an item a step did not change adds
// nothing to the state, a picture's payload is shared whatever the step changed, and
// restoring a state loads again only the items whose form differs and decodes only a payload
// the item does not hold, so a large picture is neither held per step nor decoded per undo.
#include "engine/document/LabelPrint.h"

#include <utility>

#include "engine/document/SavedFormRestore.h"

namespace {
const QString kSnapshotRoot = QStringLiteral("LablePrint_POS");
const QString kSelected = QStringLiteral("Selected");
} // namespace

std::vector<TItemForm> TLabelPrint::ItemForms() const
{
    std::vector<TItemForm> forms;
    forms.reserve(FItems.size());
    for (const auto &item : FItems)
        forms.push_back(WriteValuesOf(item->Name(), item->ClassName(), [&item] { return item->ItemForm(); }));
    return forms;
}

void TLabelPrint::SaveCurState()
{
    if (FOpenSteps > 0) {
        FStepWanted = true;
        return;
    }
    RecordState(SavedForm(*this));
}

void TLabelPrint::SaveCurState(const TSavedForm &now)
{
    if (FOpenSteps > 0) {
        FStepWanted = true;
        return;
    }
    RecordState(now);
}

void TLabelPrint::RecordState(TSavedForm state)
{
    if (listPos >= 0 && listPos < listContent.size() && listContent.at(listPos) == state)
        return;
    IsModified = true;
    listContent.truncate(listPos + 1);
    listContent.append(std::move(state));
    while (listContent.size() > kMaxUndoSnapshots)
        listContent.removeFirst();
    listPos = static_cast<int>(listContent.size()) - 1;
}

void TLabelPrint::BeginStep()
{
    ++FOpenSteps;
}

void TLabelPrint::EndStep(bool record)
{
    if (FOpenSteps == 0 || --FOpenSteps > 0)
        return;
    if (std::exchange(FStepWanted, false) && record)
        SaveCurState();
}

void TLabelPrint::ClearUnDoList()
{
    listContent.clear();
    listPos = -1;
    // Only an undo or redo could bring these back.
    ItemsRemoved.clear();
}

void TLabelPrint::StartHistory()
{
    ClearUnDoList();
    const int openSteps = std::exchange(FOpenSteps, 0);
    SaveCurState();
    FOpenSteps = openSteps;
    IsModified = false;
}

void TLabelPrint::CarryIntoHistory()
{
    if (listPos < 0 || listPos >= listContent.size())
        return;
    const TSavedForm now = SavedForm(*this);
    if (!(listContent.at(listPos) == now))
        listContent.Carry(TSavedForm(listContent.at(listPos)), now);
}

void TLabelPrint::UnDo()
{
    // The first state is where the document began: there is nothing before it to go back
    // to, and stepping off it would let the next edit drop it from the history.
    if (listPos <= 0)
        return;
    RestoreSavedForm(*this, listContent.at(listPos - 1));
    --listPos;
}

void TLabelPrint::ReDo()
{
    if (listPos + 1 >= listContent.size())
        return;
    RestoreSavedForm(*this, listContent.at(listPos + 1));
    ++listPos;
}

TLabelItem *TLabelPrint::ItemForState(const QString &name)
{
    auto byName = [&name](const std::unique_ptr<TLabelItem> &item) { return item->Name() == name; };
    if (auto live = std::find_if(FItems.begin(), FItems.end(), byName); live != FItems.end())
        return live->get();
    auto removed = std::find_if(ItemsRemoved.begin(), ItemsRemoved.end(), byName);
    if (removed == ItemsRemoved.end())
        return nullptr;
    TLabelItem *item = removed->get();
    FItems.push_back(std::move(*removed));
    ItemsRemoved.erase(removed);
    return item;
}

void TLabelPrint::KeepOnlyNamed(const QSet<QString> &named, bool renumber)
{
    for (int i = static_cast<int>(FItems.size()) - 1; i >= 0; --i) {
        TLabelItem *item = FItems[static_cast<size_t>(i)].get();
        if (named.contains(item->Name()))
            continue;
        if (CurPrintItem == item)
            CurPrintItem = nullptr;
        item->SetSelected(false);
        ItemsRemoved.push_back(std::move(FItems[static_cast<size_t>(i)]));
        FItems.erase(FItems.begin() + i);
    }
    Sort();
    if (renumber)
        ReOrder();
}

void TLabelPrint::RestoreItems(const std::vector<QString> &names, const std::vector<TItemForm> &forms)
{
    QSet<QString> named;
    for (size_t i = 0; i < names.size() && i < forms.size(); ++i) {
        named.insert(names[i]);
        if (TLabelItem *item = ItemForState(names[i]))
            item->LoadItemForm(forms[i]);
    }
    // Each form brought its item's order back: the state's drawing order, exactly as it was
    // recorded.
    KeepOnlyNamed(named, false);
}

void TLabelPrint::LoadPosFromString(const QString &sContent)
{
    TXmlDocument xml;
    if (!xml.LoadFromBytes(sContent.toUtf8()) || !xml.Root() || xml.Root().Name() != kSnapshotRoot)
        return;
    if (const TXmlNode global = xml.Root().FindDescendant(QStringLiteral("Global")))
        LoadPageValues(global);
    const TXmlNode items = xml.Root().FindDescendant(QStringLiteral("Items"));
    QSet<QString> named;
    for (TXmlNode entry = items.FirstElement(); entry; entry = entry.NextElement()) {
        const QString name = entry.vecGetSonValue(QStringLiteral("Name"), QString());
        named.insert(name);
        TLabelItem *target = ItemForState(name);
        if (!target)
            continue;
        const bool selected = target->Selected();
        // A snapshot of the layout alone (Name, edges, order) restores just those.
        if (entry.vecFindNode(kSelected))
            target->Load4Node(entry);
        else
            target->Load4NodeRoot(entry);
        target->SetSelected(selected);
    }
    // The entries carry their items' order numbers: gaps that deletions left stay, as the
    // form that is restored holds them.
    KeepOnlyNamed(named, false);
}
