#include "engine/document/PageValues.h"

#include "engine/document/DocumentTexts.h"
#include "engine/foundation/Utils.h"
#include "engine/foundation/XmlNode.h"
#include "platform/AppError.h"

namespace {

[[noreturn]] void Refuse(const char *name, const QString &value, const QString &low, const QString &high)
{
    throw EAppError(TDocumentTexts::Current().sMsgPageValueUnusable.arg(QLatin1String(name), value, low, high));
}

void CheckCount(const char *name, qint64 value, qint64 low, qint64 high)
{
    if (value < low || value > high)
        Refuse(name, QString::number(value), QString::number(low), QString::number(high));
}

void CheckLength(const char *name, TFixed value, TFixed low, TFixed high)
{
    if (value < low || value > high)
        Refuse(name, FixedToStr(value), FixedToStr(low), FixedToStr(high));
}

// A value of an item or serial number: `owner` is its name, or its element's when unnamed.
[[noreturn]] void RefuseFileValue(const TXmlNode &owner, const QString &name, const QString &value, const QString &low,
                                  const QString &high)
{
    QString ownerName = owner.vecGetSonValue(QStringLiteral("Name"), QString());
    if (ownerName.isEmpty())
        ownerName = owner.Name();
    throw EAppError(TDocumentTexts::Current().sMsgFileValueUnusable.arg(ownerName, name, value, low, high));
}

// Read as the item reads it: text that does not parse is 0.
void CheckItemLength(const TXmlNode &item, const QString &name)
{
    const TFixed value = StrToFixed(item.vecGetSonValue(name, QStringLiteral("0")));
    if (value < -kMaxPageLength || value > kMaxPageLength)
        RefuseFileValue(item, name, FixedToStr(value), FixedToStr(-kMaxPageLength), FixedToStr(kMaxPageLength));
}

// Read as the serial number reads it: text that does not parse is the default length.
void CheckSerialLength(const TXmlNode &sn)
{
    const QString name = QStringLiteral("SNLen");
    const int length = StrToIntDef(sn.vecGetSonValue(name, QString()), 0);
    if (length < 0 || length > kMaxSerialLength)
        RefuseFileValue(sn, name, QString::number(length), QString::number(0), QString::number(kMaxSerialLength));
}

} // namespace

void CheckPageValues(const TPageValues &values)
{
    CheckCount("DPI", values.DPI, 1, kMaxPageDpi);
    const struct {
        const char *Name;
        TFixed Value;
    } sizes[] = {{"PaperWidth", values.PaperWidth},
                 {"PaperHeight", values.PaperHeight},
                 {"Width", values.Width},
                 {"Height", values.Height}},
      offsets[] = {{"Left", values.Left},
                   {"Top", values.Top},
                   {"ColumnMargin", values.ColumnMargin},
                   {"RowMargin", values.RowMargin}};
    for (const auto &size : sizes)
        CheckLength(size.Name, size.Value, TFixed(), kMaxPageLength);
    for (const auto &offset : offsets)
        CheckLength(offset.Name, offset.Value, -kMaxPageLength, kMaxPageLength);
    CheckCount("RowCount", values.RowCount, 0, kMaxPageLabels);
    CheckCount("ColumnCount", values.ColumnCount, 0, kMaxPageLabels);
}

void CheckItemAndSerialValues(const TXmlNode &root)
{
    if (const TXmlNode items = root.FindDescendant(QStringLiteral("Items"))) {
        for (TXmlNode item = items.FirstElement(); item; item = item.NextElement()) {
            for (const char *name : {"Left", "Top", "Width", "Height"})
                CheckItemLength(item, QLatin1String(name));
        }
    }
    if (const TXmlNode sns = root.FindDescendant(QStringLiteral("SNs"))) {
        for (TXmlNode sn = sns.FirstElement(); sn; sn = sn.NextElement())
            CheckSerialLength(sn);
    }
}
