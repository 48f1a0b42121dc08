// Undo and redo over snapshots of the layout: which items exist, where, how large and in
// which drawing order. Items are found by name; names are unique in a document, the removed
// items included, so a snapshot always finds the object it was taken from.
#include "engine/document/LabelPrint.h"

#include <QSet>

namespace {
const QString kSnapshotRoot = QStringLiteral("LablePrint_POS");
}

void TLabelPrint::SavePosToXml(TXmlDocument &xml) const
{
    TXmlNode items = xml.Root().AppendChild(QStringLiteral("Items"));
    for (const auto &item : FItems)
        item->Save2NodeRoot(items.AppendChild(item->ClassName()));
}

QString TLabelPrint::SavePosToString() const
{
    TXmlDocument xml(kSnapshotRoot);
    SavePosToXml(xml);
    return QString::fromUtf8(xml.SaveToBytes());
}

void TLabelPrint::SaveCurState()
{
    IsModified = true;
    if (listPos < 0)
        listContent.clear();
    else
        listContent.erase(listContent.begin() + listPos + 1, listContent.end());
    listContent.append(SavePosToString());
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
    const TXmlNode items = xml.Root().FindDescendant(QStringLiteral("Items"));
    QSet<QString> named;
    for (TXmlNode entry = items.FirstElement(); entry; entry = entry.NextElement()) {
        const QString name = entry.vecGetSonValue(QStringLiteral("Name"), QString());
        named.insert(name);
        auto byName = [&name](const std::unique_ptr<TLabelItem> &item) { return item->Name() == name; };
        auto live = std::find_if(FItems.begin(), FItems.end(), byName);
        TLabelItem *target = nullptr;
        if (live != FItems.end()) {
            target = live->get();
        } else {
            auto removed = std::find_if(ItemsRemoved.begin(), ItemsRemoved.end(), byName);
            if (removed == ItemsRemoved.end())
                continue;
            target = removed->get();
            FItems.push_back(std::move(*removed));
            ItemsRemoved.erase(removed);
        }
        target->Load4NodeRoot(entry);
    }
    for (int i = static_cast<int>(FItems.size()) - 1; i >= 0; --i) {
        if (named.contains(FItems[static_cast<size_t>(i)]->Name()))
            continue;
        if (CurPrintItem == FItems[static_cast<size_t>(i)].get())
            CurPrintItem = nullptr;
        ItemsRemoved.push_back(std::move(FItems[static_cast<size_t>(i)]));
        FItems.erase(FItems.begin() + i);
    }
    Sort();
    ReOrder();
}
