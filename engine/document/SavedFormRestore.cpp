#include "engine/document/SavedFormRestore.h"

#include "engine/document/LabelPrint.h"

namespace {

TXmlDocument Parsed(const QString &text)
{
    TXmlDocument xml;
    xml.LoadFromBytes(text.toUtf8());
    return xml;
}

} // namespace

void RestoreSavedForm(TLabelPrint &document, const TSavedForm &form)
{
    const TXmlDocument page = Parsed(form.Page);
    // The page values and the items go back the way an undo takes them.
    TXmlDocument snapshot(QStringLiteral("LablePrint_POS"));
    snapshot.Root().AppendCopy(page.Root().FindDescendant(QStringLiteral("Global")));
    TXmlNode items = snapshot.Root().AppendChild(QStringLiteral("Items"));
    for (const TItemForm &item : form.Items)
        items.AppendCopy(item.Xml().Root());
    document.LoadPosFromString(QString::fromUtf8(snapshot.SaveToBytes()));

    document.FSNs.clear();
    if (const TXmlNode sns = page.Root().FindDescendant(QStringLiteral("SNs"))) {
        for (TXmlNode node = sns.FirstElement(); node; node = node.NextElement())
            document.AddSN(std::make_unique<TLabelSN>())->Load4Node(node);
    }
}
