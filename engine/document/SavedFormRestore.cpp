#include "engine/document/SavedFormRestore.h"

#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

namespace {

// An element of the label file outside the items: how the saved form takes it from the
// document and how a restore puts it back. Taking and restoring walk this one table.
struct TSection {
    const char *Name;
    void (*Save)(const TLabelPrint &, TXmlNode);
    void (*Load)(TLabelPrint &, const TXmlNode &);
};

// clang-format off
const TSection kSections[] = {
    {"Global",
     [](const TLabelPrint &d, TXmlNode n) { d.SavePageValues(n); },
     [](TLabelPrint &d, const TXmlNode &n) { d.LoadPageValues(n); }},
    {"LabelScanSet",
     [](const TLabelPrint &d, TXmlNode n) { d.FLabelScanSet.Save2Node(n); },
     [](TLabelPrint &d, const TXmlNode &n) { d.FLabelScanSet.Load4Node(n); }},
    {"LabelSearchSet",
     [](const TLabelPrint &d, TXmlNode n) { d.FLabelSearchSet.Save2Node(n); },
     [](TLabelPrint &d, const TXmlNode &n) { d.FLabelSearchSet.Load4Node(n); }},
    {"LabelSql",
     [](const TLabelPrint &d, TXmlNode n) { d.FLabelSql.Save2Node(n); },
     [](TLabelPrint &d, const TXmlNode &n) { d.FLabelSql.Load4Node(n); }},
    {"LabelTxtData",
     [](const TLabelPrint &d, TXmlNode n) { d.FLabelTxtData.Save2Node(n); },
     [](TLabelPrint &d, const TXmlNode &n) { d.FLabelTxtData.Load4Node(n); }},
    {"LabelBatchGenNoRepeat",
     [](const TLabelPrint &d, TXmlNode n) { d.FLabelBatchGenNoRepeat.Save2Node(n); },
     [](TLabelPrint &d, const TXmlNode &n) { d.FLabelBatchGenNoRepeat.Load4Node(n); }},
};
// clang-format on

const QString kPara = QStringLiteral("TLabelPara");
const QString kSN = QStringLiteral("TLabelSN");

// The element `name` as `save` writes it; a value holding U+0000 is refused naming `owner`.
template <class Save> QString ElementText(const QString &name, const QString &owner, const Save &save)
{
    return WriteValuesOf(owner, name, [&] {
        TXmlDocument xml(name);
        save(xml.Root());
        return QString::fromUtf8(xml.SaveToBytes());
    });
}

std::vector<QString> FormParts(const TLabelPrint &document)
{
    std::vector<QString> parts;
    parts.reserve(std::size(kSections) + document.FParas.size() + document.FSNs.size());
    for (const TSection &section : kSections) {
        const QString name = QLatin1String(section.Name);
        parts.push_back(ElementText(name, name, [&](TXmlNode node) { section.Save(document, node); }));
    }
    for (const auto &para : document.FParas)
        parts.push_back(ElementText(kPara, para->Name, [&](TXmlNode node) { para->Save2Node(node); }));
    for (const auto &sn : document.FSNs)
        parts.push_back(ElementText(kSN, sn->Name, [&](TXmlNode node) { sn->Save2Node(node); }));
    return parts;
}

// The list takes the values of the nodes, keeping its objects as far as there are nodes.
template <class T> void LoadList(std::vector<std::unique_ptr<T>> &list, const std::vector<TXmlDocument> &nodes)
{
    list.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!list[i])
            list[i] = std::make_unique<T>();
        list[i]->Load4Node(nodes[i].Root());
    }
}

void RestoreParts(TLabelPrint &document, const std::vector<QString> &parts)
{
    const QString textFile = document.FLabelTxtData.FileName;
    std::vector<TXmlDocument> paras, sns;
    for (const QString &part : parts) {
        TXmlDocument xml;
        if (!xml.LoadFromBytes(part.toUtf8()) || !xml.Root())
            continue;
        const QString name = xml.Root().Name();
        if (name == kPara) {
            paras.push_back(std::move(xml));
        } else if (name == kSN) {
            sns.push_back(std::move(xml));
        } else {
            for (const TSection &section : kSections)
                if (name == QLatin1String(section.Name))
                    section.Load(document, xml.Root());
        }
    }
    LoadList(document.FParas, paras);
    LoadList(document.FSNs, sns);
    // The lines of the text file the source names are what its texts show.
    if (document.FLabelTxtData.FileName != textFile) {
        try {
            document.listTxtData = document.FLabelTxtData.FileName.isEmpty()
                                       ? QStringList()
                                       : ReadTextLines(document.FLabelTxtData.FileName);
        } catch (const EAppError &) {
            document.listTxtData.clear();
        }
    }
}

// Whether the document's parts are those of `form` now. A document with a value no form can
// hold (one holding U+0000, a change being refused) holds none: restoring is what mends it.
bool HoldsParts(const TLabelPrint &document, const TSavedForm &form)
{
    try {
        return FormParts(document) == form.Parts;
    } catch (const EValueHoldsNul &) {
        return false;
    }
}

} // namespace

TSavedForm SavedForm(const TLabelPrint &document)
{
    TSavedForm form;
    form.Parts = FormParts(document);
    form.Names.reserve(document.FItems.size());
    for (const auto &item : document.FItems)
        form.Names.push_back(item->Name());
    form.Items = document.ItemForms();
    return form;
}

void RestoreSavedForm(TLabelPrint &document, const TSavedForm &form)
{
    if (!HoldsParts(document, form))
        RestoreParts(document, form.Parts);
    document.RestoreItems(form.Names, form.Items);
}
