#include "engine/document/PageValues.h"

#include "engine/document/DocumentTexts.h"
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
