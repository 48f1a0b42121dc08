/*
 * Declares the text item's property frame. It inherits the frame behavior, the position group's
 * fields and the font controls, and adds its own spacing, direction, alignment, style and sizing
 * controls.
 */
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

// Three bases: the frame drives loading and applying, while the two groups hold fields that the
// .cpp fills by assigning to each base.
class TFrmTextProp : public TPropertyFrame, public TPositionGroup, public TFontControls {
    Q_OBJECT
public:
    explicit TFrmTextProp(TDesignEvents *events, QWidget *parent = nullptr);

    void UpdateMsg() override;

    TVecCurrenceEdit *txtLineSpace;
    QToolButton *btFontD_up, *btFontD_left, *btFontD_down, *btFontD_right;
    QToolButton *btVAlign_top, *btVAlign_center, *btVAlign_bottom;
    QToolButton *btItalic, *btUnderLine;
    QCheckBox *ckWordWrap, *cbAutoWidth, *cbAutoHeight, *cbAutoSmall;

protected:
    void LoadControls() override;
    // Runs after changes flagged fuRemeasure and may throw to refuse the change.
    void Remeasure() override;

private:
    void CreateControls();
    void ConnectEvents();
    TLabelText &Text() const;
    // The argument takes the CharFace values 0 to 3 of the four direction buttons.
    void ChooseDirection(int charFace);

    QGroupBox *FGroupFont;
    QLabel *FLabelFontSize, *FLabelFontHeight, *FLabelFontWidth, *FLabelCharSpace, *FLabelLineSpace, *FLabelDirection,
        *FLabelAlignH, *FLabelAlignV, *FLabelStyle;
};
