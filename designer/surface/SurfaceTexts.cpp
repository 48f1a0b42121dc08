/*
 * Loads the property panel's captions from the language section kSection and picks the frame and
 * caption the panel shows for an item's class name. FromCurrentLang and Keys read the same key
 * table, so a key added to kKeys is both loaded and listed. FrameFor walks kFrames in order and
 * falls back to the paper frame when no item class matches.
 */
#include "designer/surface/SurfaceTexts.h"

#include "designer/base/PropertyPanel.h"
#include "engine/items/LabelItemFactory.h"
#include "platform/LocalText.h"

namespace {

const QLatin1StringView kSection("PropertyHolder");

// Each language key is paired with the member it overwrites; the picture-file filter is read under
// the member's own name rather than a "Prop" key.
const TTextKey<TSurfaceTexts> kKeys[] = {
    {"PropPaper", &TSurfaceTexts::sMsgPropPaper},
    {"PropBarcode", &TSurfaceTexts::sMsgPropBarcode},
    {"Prop2D", &TSurfaceTexts::sMsgProp2D},
    {"PropText", &TSurfaceTexts::sMsgPropText},
    {"PropShape", &TSurfaceTexts::sMsgPropShape},
    {"PropLine", &TSurfaceTexts::sMsgPropLine},
    {"PropGrid", &TSurfaceTexts::sMsgPropGrid},
    {"PropImage", &TSurfaceTexts::sMsgPropImage},
    {"PropPdf", &TSurfaceTexts::sMsgPropPdf},
    {"PropReverse", &TSurfaceTexts::sMsgPropReverse},
    {"sMsgPictureFile", &TSurfaceTexts::sMsgPictureFile},
};

// The item classes that have a frame of their own, with their caption.
const struct {
    // Matched against the incoming name through ItemClassName, so this table never holds the class
    // names as text.
    TItemClass itemClass;
    // A pointer to member, read against the object FrameFor is called on, so the caption comes
    // from that object's loaded texts.
    QString TSurfaceTexts::*caption;
} kFrames[] = {
    {TItemClass::Line, &TSurfaceTexts::sMsgPropLine}, {TItemClass::Rect, &TSurfaceTexts::sMsgPropShape},
    {TItemClass::Text, &TSurfaceTexts::sMsgPropText}, {TItemClass::Bar1D, &TSurfaceTexts::sMsgPropBarcode},
    {TItemClass::Bar2D, &TSurfaceTexts::sMsgProp2D},  {TItemClass::Pic, &TSurfaceTexts::sMsgPropImage},
    {TItemClass::Pdf, &TSurfaceTexts::sMsgPropPdf},   {TItemClass::Convert, &TSurfaceTexts::sMsgPropReverse},
    {TItemClass::Grid, &TSurfaceTexts::sMsgPropGrid},
};

} // namespace

TSurfaceTexts TSurfaceTexts::FromCurrentLang()
{
    return LocalTexts(kSection, kKeys);
}

TTextSection TSurfaceTexts::Keys()
{
    return TextSection(kSection, kKeys);
}

TSurfaceTexts::TFrameChoice TSurfaceTexts::FrameFor(const QString &className) const
{
    for (const auto &frame : kFrames) {
        // The comparison is exact and case-sensitive, and the returned frame key is the caller's
        // name itself, not a value from this table.
        if (className == ItemClassName(frame.itemClass))
            return {className, this->*frame.caption};
    }
    // No match, an empty name included, gives the paper frame's key with the paper caption.
    return {TPropertyPanel::PaperFrameKey(), sMsgPropPaper};
}
