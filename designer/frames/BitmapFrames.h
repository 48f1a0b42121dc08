#pragma once
// The picture and PDF frames (twins over what both items share: aspect, quarter turns,
// black and white, background only, the path parameter) and the reverse-video frame
// (position and size only).
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <optional>

#include "designer/base/NumericEdits.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/PropertyFrame.h"

class TLabelBitmapItem;

// Shows the parameter picker over the document's parameters: the chosen name, nothing when
// it was cancelled. The main window hands in the content editor's picker.
using TParameterPicker = std::function<std::optional<QString>(TLabelPrint &document)>;

class TFrmBitmapProp : public TPropertyFrame, public TPositionGroup {
    Q_OBJECT
public:
    TFrmBitmapProp(TDesignEvents *events, QWidget *parent = nullptr);
    void UpdateMsg() override;
    void SetParameterPicker(TParameterPicker picker) { FPicker = std::move(picker); }

    QToolButton *bt1, *bt2;
    QCheckBox *ckIsJustShow, *ckIsBlack;
    QPushButton *bt3, *bt4;
    QLineEdit *txtPathPara;
    QPushButton *ButtonSelectPara;

protected:
    void LoadControls() override;

private:
    TLabelBitmapItem &Bitmap() const;
    void SelectPara();

    QGroupBox *FGroupOther, *FGroupPathPara;
    TParameterPicker FPicker;
};

class TFrmPicProp : public TFrmBitmapProp {
    Q_OBJECT
public:
    using TFrmBitmapProp::TFrmBitmapProp;
};

class TFrmPdfProp : public TFrmBitmapProp {
    Q_OBJECT
public:
    using TFrmBitmapProp::TFrmBitmapProp;
};

class TFrmConvertProp : public TPropertyFrame, public TPositionGroup {
    Q_OBJECT
public:
    explicit TFrmConvertProp(TDesignEvents *events, QWidget *parent = nullptr);
    void UpdateMsg() override;

protected:
    void LoadControls() override;
};
