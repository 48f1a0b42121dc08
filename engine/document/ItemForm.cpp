/*
 * Builds and compares saved item forms.
 */
#include "engine/document/ItemForm.h"

TItemForm::TItemForm(QString frame, QString payloadElement, QString payload)
    : FFrame(std::move(frame)), FPayloadElement(std::move(payloadElement)), FPayload(std::move(payload))
{
    // Without a payload no element is named, so such forms compare equal whatever name was passed.
    if (FPayload.isEmpty())
        FPayloadElement.clear();
}

bool operator==(const TItemForm &a, const TItemForm &b)
{
    return SameText(a.FFrame, b.FFrame) && a.FPayloadElement == b.FPayloadElement && SameText(a.FPayload, b.FPayload);
}
