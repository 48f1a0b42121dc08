#include "engine/document/ItemForm.h"

TItemForm::TItemForm(QString frame, QString payloadElement, QString payload)
    : FFrame(std::move(frame)), FPayloadElement(std::move(payloadElement)), FPayload(std::move(payload))
{
    if (FPayload.isEmpty())
        FPayloadElement.clear();
}

bool TItemForm::HoldsPayload(const QString &payload) const
{
    return SameBuffer(FPayload, payload) || FPayload == payload;
}

bool operator==(const TItemForm &a, const TItemForm &b)
{
    return (SameBuffer(a.FFrame, b.FFrame) || a.FFrame == b.FFrame) && a.FPayloadElement == b.FPayloadElement &&
           a.HoldsPayload(b.FPayload);
}
