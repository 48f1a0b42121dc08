/*
 * Takes one key's texts from a language section; no language or section gives the built-in list,
 * as does an empty result under BuiltIn.
 */
#include "engine/foundation/LangList.h"

#include "engine/foundation/GLang.h"

QStringList LangSectionList(const QString &section, const QString &key, const QStringList &builtIn,
                            TEmptyLangList whenEmpty)
{
    if (!gLang)
        return builtIn;
    const TXmlNode node = gLang->FindNode(section);
    if (node.IsNull())
        return builtIn;
    QStringList texts;
    node.vecGetSonStrList(key, &texts);
    return texts.isEmpty() && whenEmpty == TEmptyLangList::BuiltIn ? builtIn : texts;
}
