#pragma once
// The text item's frame: position and size, font, type size, spacings, direction,
// alignment, style and the automatic sizing switches.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "designer/base/NumericEdits.h"
#include "designer/frames/FontRows.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/PropertyFrame.h"

class TLabelText;

class TFrmTextProp : public TPropertyFrame {
    Q_OBJECT
public:
    explicit TFrmTextProp(TDesignEvents *events, QWidget *parent = nullptr);

    void UpdateMsg() override;

    TVecCurrenceEdit *txtLeft, *txtTop, *txtWidth, *txtHeight;
    QComboBox *txtFontName, *ckFontSize;
    TVecCurrenceEdit *txtFontHeight, *txtFontWidth, *txtCharSpace, *txtLineSpace;
    QToolButton *btFontD_up, *btFontD_left, *btFontD_down, *btFontD_right;
    QToolButton *btHAlign_left, *btHAlign_center, *btHAlign_right;
    QToolButton *btVAlign_top, *btVAlign_center, *btVAlign_bottom;
    QToolButton *btBold, *btItalic, *btUnderLine;
    QCheckBox *ckWordWrap, *cbAutoWidth, *cbAutoHeight, *cbAutoSmall;

protected:
    void LoadControls() override;
    void Remeasure() override;

private:
    void CreateControls();
    void ConnectEvents();
    TLabelText &Text() const;
    void ChooseDirection(int charFace);

    TFontControls FFont;
    TPositionGroup FPosition;
    QGroupBox *FGroupFont;
    QLabel *FLabelFontSize, *FLabelFontHeight, *FLabelFontWidth, *FLabelCharSpace, *FLabelLineSpace, *FLabelDirection,
        *FLabelAlignH, *FLabelAlignV, *FLabelStyle;
};
