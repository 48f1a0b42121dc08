#pragma once
// An item's saved form (what its Save2Node writes, the selection aside: selecting is no
// edit), kept in two parts. The frame is the item's element with its payload's element left
// empty; the payload is that element's value: a picture's packed bytes or a PDF's Base64, and
// nothing for most kinds. An item packs its payload once each time its picture changes and
// hands that one implicitly shared text to every form it makes, so the forms of a picture
// moved, sized or turned step after step, the undo states that hold them and the commits
// that compare them all share one buffer; two forms compare by their small frames and by
// whether their payloads are one buffer.
#include <QString>

class TItemForm {
public:
    TItemForm() = default;
    // `frame` is the element with the element named `payloadElement` empty, `payload` the
    // value that element holds; without a payload the frame is all of the form.
    explicit TItemForm(QString frame, QString payloadElement = {}, QString payload = {});

    const QString &Frame() const { return FFrame; }
    const QString &PayloadElement() const { return FPayloadElement; }
    const QString &Payload() const { return FPayload; }
    bool IsEmpty() const { return FFrame.isEmpty(); }

    // Equal frames and payloads, each told at once when the two share its buffer.
    friend bool operator==(const TItemForm &a, const TItemForm &b);

private:
    QString FFrame;
    QString FPayloadElement;
    QString FPayload;
};

// Whether two texts are one buffer: a payload shared, not a copy that happens to be equal.
// Two empty texts hold nothing to share and count as one.
inline bool SameBuffer(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

// Whether two texts are equal: one buffer, told at once, or the same characters.
inline bool SameText(const QString &a, const QString &b)
{
    return SameBuffer(a, b) || a == b;
}
