// Undo and redo over snapshots of the items and the page values, and the saved form a
// change is measured against. A snapshot holds what the label file writes for every item
// and the "Global" values, so undoing a font, a line width or a paper setup gives it back
// exactly. Items are found by name; names are unique in a document, the removed items
// included, so a snapshot always finds the object it was taken from.
#include "engine/document/LabelPrint.h"

#include <QSet>

namespace {
const QString kSnapshotRoot = QStringLiteral("LablePrint_POS");
const QString kSelected = QStringLiteral("Selected");

// What the label file writes for an item, the selection aside: selecting is no edit.
void SaveItemState(const TLabelItem &item, TXmlNode node)
{
    item.Save2Node(node);
    node.vecSetSonValue(kSelected, QStringLiteral("0"));
}

} // namespace

QString SavedItemForm(const TLabelItem &item)
{
    TXmlDocument xml(item.ClassName());
    SaveItemState(item, xml.Root());
    return QString::fromUtf8(xml.SaveToBytes());
}

TSavedForm SavedForm(const TLabelPrint &document)
{
    TSavedForm form;
    TXmlDocument xml(QStringLiteral("LablePrint"));
    TXmlNode root = xml.Root();
    TXmlNode global = root.AppendChild(QStringLiteral("Global"));
    document.SaveGlobalValues(global);
    global.vecSetSonValue(QStringLiteral("zoomRate"), QString());
    document.FLabelScanSet.Save2Node(root.AppendChild(QStringLiteral("LabelScanSet")));
    document.FLabelSearchSet.Save2Node(root.AppendChild(QStringLiteral("LabelSearchSet")));
    document.FLabelSql.Save2Node(root.AppendChild(QStringLiteral("LabelSql")));
    document.FLabelTxtData.Save2Node(root.AppendChild(QStringLiteral("LabelTxtData")));
    document.FLabelBatchGenNoRepeat.Save2Node(root.AppendChild(QStringLiteral("LabelBatchGenNoRepeat")));
    TXmlNode paras = root.AppendChild(QStringLiteral("Paras"));
    for (const auto &para : document.FParas)
        para->Save2Node(paras.AppendChild(QStringLiteral("TLabelPara")));
    TXmlNode sns = root.AppendChild(QStringLiteral("SNs"));
    for (const auto &sn : document.FSNs)
        sn->Save2Node(sns.AppendChild(QStringLiteral("TLabelSN")));
    form.Page = QString::fromUtf8(xml.SaveToBytes());
    form.Items.reserve(document.FItems.size());
    for (const auto &item : document.FItems)
        form.Items.push_back(SavedItemForm(*item));
    return form;
}

void TLabelPrint::SavePosToXml(TXmlDocument &xml) const
{
    SaveGlobalValues(xml.Root().AppendChild(QStringLiteral("Global")));
    TXmlNode items = xml.Root().AppendChild(QStringLiteral("Items"));
    for (const auto &item : FItems)
        SaveItemState(*item, items.AppendChild(item->ClassName()));
}

QString TLabelPrint::SavePosToString() const
{
    TXmlDocument xml(kSnapshotRoot);
    SavePosToXml(xml);
    return QString::fromUtf8(xml.SaveToBytes());
}

void TLabelPrint::SaveCurState()
{
    QString state = SavePosToString();
    if (listPos >= 0 && listPos < listContent.size() && listContent.at(listPos) == state)
        return;
    IsModified = true;
    if (listPos < 0)
        listContent.clear();
    else
        listContent.erase(listContent.begin() + listPos + 1, listContent.end());
    listContent.append(std::move(state));
    while (listContent.size() > kMaxUndoSnapshots)
        listContent.removeFirst();
    listPos = static_cast<int>(listContent.size()) - 1;
}

void TLabelPrint::ClearUnDoList()
{
    listContent.clear();
    listPos = -1;
    // Only an undo or redo could bring these back.
    ItemsRemoved.clear();
}

void TLabelPrint::UnDo()
{
    if (listPos < 0)
        return;
    if (listPos == 0) {
        listPos = -1;
        return;
    }
    LoadPosFromString(listContent.at(listPos - 1));
    --listPos;
}

void TLabelPrint::ReDo()
{
    if (listPos + 1 >= listContent.size())
        return;
    LoadPosFromString(listContent.at(listPos + 1));
    ++listPos;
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
        auto byName = [&name](const std::unique_ptr<TLabelItem> &item) { return item->Name() == name; };
        auto live = std::find_if(FItems.begin(), FItems.end(), byName);
        TLabelItem *target = nullptr;
        bool selected = false;
        if (live != FItems.end()) {
            target = live->get();
            selected = target->Selected();
        } else {
            auto removed = std::find_if(ItemsRemoved.begin(), ItemsRemoved.end(), byName);
            if (removed == ItemsRemoved.end())
                continue;
            target = removed->get();
            FItems.push_back(std::move(*removed));
            ItemsRemoved.erase(removed);
        }
        // A snapshot of the layout alone (Name, edges, order) restores just those.
        if (entry.vecFindNode(kSelected))
            target->Load4Node(entry);
        else
            target->Load4NodeRoot(entry);
        target->SetSelected(selected);
    }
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
    ReOrder();
}
