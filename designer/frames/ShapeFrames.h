#pragma once
// The line item's frame (pen width and style, the caps at both ends and of the dashes) and
// the shape item's frame (pen, shape, corner radius, fill).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "designer/base/NumericEdits.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/PropertyFrame.h"

class TLabelLine;
class TLabelRect;

class TFrmLineProp : public TPropertyFrame, public TPositionGroup {
    Q_OBJECT
public:
    explicit TFrmLineProp(TDesignEvents *events, QWidget *parent = nullptr);
    void UpdateMsg() override;

    TVecCurrenceEdit *txtLineWidth;
    QComboBox *cmbPenStyle, *cmbCapStart, *cmbCapEnd, *cmbCapDash;

protected:
    void LoadControls() override;

private:
    TLabelLine &Line() const;
    QGroupBox *FGroupOther;
    QLabel *FLabelLineWidth, *FLabelLineStyle, *FLabelCapStart, *FLabelCapEnd, *FLabelCapDash;
};

class TFrmRectProp : public TPropertyFrame, public TPositionGroup {
    Q_OBJECT
public:
    explicit TFrmRectProp(TDesignEvents *events, QWidget *parent = nullptr);
    void UpdateMsg() override;

    TVecCurrenceEdit *txtLineWidth, *txtRadius;
    QComboBox *cmbPenStyle, *cmbShape;
    QCheckBox *cbIsFill;

protected:
    void LoadControls() override;

private:
    TLabelRect &Rect() const;
    QGroupBox *FGroupOther;
    QLabel *FLabelShape, *FLabelLineWidth, *FLabelLineStyle, *FLabelRadius;
};
