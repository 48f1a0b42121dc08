#pragma once
// Asks for a spacing in millimetres; the caller reads txtSpace's text after OK.
#include "designer/base/QuibForm.h"

class QLabel;
class QPushButton;
class TVecCurrenceEdit;

class TFmInputSpace : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmInputSpace(QWidget *parent = nullptr);
    void UpdateMsg();

    TVecCurrenceEdit *txtSpace = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

private:
    QLabel *labGap = nullptr;
};
