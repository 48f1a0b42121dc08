#pragma once
// The grid item's frame: line widths, row and column counts with +/- buttons, the lists of
// row heights and column widths, the four border sides, and making rows or columns equal.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "designer/base/NumericEdits.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/PropertyFrame.h"

class TLabelGrid;

class TFrmGridProp : public TPropertyFrame, public TPositionGroup {
    Q_OBJECT
public:
    explicit TFrmGridProp(TDesignEvents *events, QWidget *parent = nullptr);
    void UpdateMsg() override;

    TVecCurrenceEdit *txtLineWidthBorder, *txtLineWidthInner;
    TVecIntegerEdit *txtRowCnt, *txtColumnCnt;
    QToolButton *btRowInc, *btRowDec, *btColInc, *btColDec;
    QLineEdit *txtRowHeights, *txtColumnWidths;
    QCheckBox *ckHasTop, *ckHasBottom, *ckHasLeft, *ckHasRight;
    QPushButton *btRowEqual, *btColumnEqual;

protected:
    void LoadControls() override;

private:
    void CreateControls();
    void ConnectEvents();
    TLabelGrid &Grid() const;

    QGroupBox *FGroupOther;
    QLabel *FLabelBorder, *FLabelInner, *FLabelRows, *FLabelCols, *FLabelRowHeights, *FLabelColWidths;
};
