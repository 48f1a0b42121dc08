#pragma once
// The linear barcode item's frame: position and size, symbology, rotation, print
// optimisation, and the human-readable line with its font.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "designer/base/NumericEdits.h"
#include "designer/frames/FontRows.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/PropertyFrame.h"

class TLabelBar1D;

class TFrmBar1DProp : public TPropertyFrame, public TPositionGroup, public TFontControls {
    Q_OBJECT
public:
    explicit TFrmBar1DProp(TDesignEvents *events, QWidget *parent = nullptr);

    void UpdateMsg() override;
    // The symbology rows as built in, before any language rebuilds rows 4, 5 and 21.
    static QStringList BuiltInSymbologyRows();

    QComboBox *cb1, *cbRotate;
    QCheckBox *ckPrintBetter, *ckShowText;
    QString sMsgFullAscii, sMsgAuto;

protected:
    void LoadControls() override;

private:
    void CreateControls();
    void ConnectEvents();
    TLabelBar1D &Bar() const;
    void ChooseRotation(int quarterTurns);

    QGroupBox *FGroupBarcode, *FGroupText;
    QLabel *FLabelRotate, *FLabelFontSize, *FLabelFontHeight, *FLabelFontWidth, *FLabelCharSpace, *FLabelAlign,
        *FLabelStyle;
};
