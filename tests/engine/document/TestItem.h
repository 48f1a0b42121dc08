#pragma once
// A plain rectangle item for the document tests: it has every shared behaviour of an item
// and nothing of its own, so the tests speak about the document, not about a kind.
#include "engine/document/LabelItem.h"

class TTestItem : public TLabelItem {
public:
    explicit TTestItem(TLabelPrint *owner, const QString &className = QStringLiteral("TLabelRect"))
        : TLabelItem(owner), FClassName(className)
    {
        IsRegularRect = true;
        FRight = TFixed::FromInt(10);
        FBottom = TFixed::FromInt(5);
    }
    // Millimetre edges, for tests that place items themselves.
    TTestItem(double left, double top, double right, double bottom, bool regular = true) : TTestItem(nullptr)
    {
        FLeft = TFixed::FromDouble(left);
        FTop = TFixed::FromDouble(top);
        FRight = TFixed::FromDouble(right);
        FBottom = TFixed::FromDouble(bottom);
        IsRegularRect = regular;
    }
    QString ClassName() const override { return FClassName; }
    std::unique_ptr<TLabelItem> Copy() const override
    {
        auto copy = std::make_unique<TTestItem>(FOwner, FClassName);
        CopyBaseTo(*copy);
        return copy;
    }

private:
    QString FClassName;
};

inline TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}
