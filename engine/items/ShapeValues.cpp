/*
 * Reads a child element's text as millimetres, a whole number or a flag; a missing child gives the
 * fallback.
 */
#include "engine/items/ShapeValues.h"

#include "engine/foundation/Utils.h"

TFixed ReadFixedSon(const TXmlNode &node, const QString &name, TFixed fallback)
{
    bool ok = false;
    const TFixed value = StrToFixed(node.vecGetSonValue(name, QString()), &ok);
    return ok ? value : fallback;
}

int ReadIntSon(const TXmlNode &node, const QString &name, int fallback)
{
    return StrToIntDef(node.vecGetSonValue(name, QString()), fallback);
}

bool ReadBoolSon(const TXmlNode &node, const QString &name, bool fallback)
{
    // A missing child reads back the fallback's own text, so it keeps the fallback; any other text
    // goes by StrToBool01.
    return StrToBool01(node.vecGetSonValue(name, BoolToStr01(fallback)));
}
