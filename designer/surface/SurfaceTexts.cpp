#include "designer/surface/SurfaceTexts.h"

#include "designer/base/PropertyPanel.h"
#include "platform/LocalText.h"

namespace {

const QLatin1StringView kSection("PropertyHolder");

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
    const char *className;
    QString TSurfaceTexts::*caption;
} kFrames[] = {
    {"TLabelLine", &TSurfaceTexts::sMsgPropLine}, {"TLabelRect", &TSurfaceTexts::sMsgPropShape},
    {"TLabelText", &TSurfaceTexts::sMsgPropText}, {"TLabelBar1D", &TSurfaceTexts::sMsgPropBarcode},
    {"TLabelBar2D", &TSurfaceTexts::sMsgProp2D},  {"TLabelPic", &TSurfaceTexts::sMsgPropImage},
    {"TLabelPdf", &TSurfaceTexts::sMsgPropPdf},   {"TLabelConvert", &TSurfaceTexts::sMsgPropReverse},
    {"TLabelGrid", &TSurfaceTexts::sMsgPropGrid},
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
        if (className == QLatin1String(frame.className))
            return {className, this->*frame.caption};
    }
    return {TPropertyPanel::PaperFrameKey(), sMsgPropPaper};
}
