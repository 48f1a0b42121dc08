#pragma once
// Saves the label as a JPEG picture at four times the design surface's zoom, optionally in
// a border of a chosen colour. Cancelling the file dialog closes without writing.
#include <QColor>

#include "designer/base/QuibForm.h"

class QLabel;
class QPushButton;
class TLabelPrint;
class TWholeSpinBox;

class TFmSaveToPic : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmSaveToPic(QWidget *parent = nullptr);

    // The label to save and the surface's zoom.
    void SetLabel(TLabelPrint &label, double zoom);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &color);
    void UpdateMsg();

    void btOKClick();
    void ActionSelectColorBorderExecute();

    TWholeSpinBox *txtWidth = nullptr;
    QLabel *labBorderColor = nullptr;
    QPushButton *btSelectColor = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

private:
    TLabelPrint *FLabel = nullptr;
    double FZoom = 1;
    QColor FBorderColor;
    QLabel *labWidth = nullptr;
    QLabel *labColor = nullptr;
};
