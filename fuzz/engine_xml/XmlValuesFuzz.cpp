// Any bytes as an XML document: loading either fails cleanly or gives a tree whose values,
// lists and paths can all be read, and what we write from it loads again with the same values.
// No value holds a replacement character the bytes did not spell.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "engine/foundation/XmlNode.h"
#include "fuzz/support/LabelFileText.h"

namespace {

// Every path, value, list and number list of the tree, in document order.
void Walk(const TXmlNode &node, int depth, QStringList &values)
{
    if (depth > 64)
        return;
    values << node.FullPath() << node.Value();
    QStringList list;
    node.vecGetSonStrList(node.Name(), &list);
    values << list;
    QList<TFixed> numbers;
    node.vecGetSonCurrList(QStringLiteral("N"), &numbers);
    for (const TFixed number : numbers)
        values << QString::number(number.raw);
    values << (node.vecFindNode(QStringLiteral("/") + node.Name()) ? QStringLiteral("found") : QStringLiteral("-"));
    for (const TXmlNode &child : node.Elements())
        Walk(child, depth + 1, values);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TXmlDocument doc;
    if (!doc.LoadFromBytes(bytes))
        return 0;
    const TXmlNode root = doc.Root();
    if (!root)
        return 0;
    QStringList before;
    Walk(root, 0, before);
    if (before.join(QString()).contains(QChar(0xFFFD)) && !fuzztext::MaySpellReplacement(bytes))
        std::abort(); // a byte that is no text was read as a replacement character
    (void)root.FindDescendant(QStringLiteral("PathItems"));

    TXmlDocument again;
    if (!again.LoadFromBytes(doc.SaveToBytes()))
        std::abort(); // what we write must always load again
    QStringList after;
    Walk(again.Root(), 0, after);
    if (after != before)
        std::abort(); // what we write must read back as what we read
    return 0;
}
