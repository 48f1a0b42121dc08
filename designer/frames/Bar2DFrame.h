#pragma once
// The two-dimensional barcode item's frame: position and size, symbology and rotation, and
// one page of settings for each symbology, the page of the chosen one in front. The size
// entries and the symbology and symbol-size lists let the item re-fit its box to the symbol;
// the code pages of PDF417 and Data Matrix come from a picker the owner hands in.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <functional>
#include <optional>

#include "designer/frames/FrameControls.h"
#include "designer/frames/PropertyFrame.h"

class TLabelBar2D;
struct TBar2DFrameTexts;

// Asks the user for a code page: its identifier as text, nothing when cancelled.
using TCodePagePicker = std::function<std::optional<QString>()>;

class TFrmBar2DProp : public TPropertyFrame, public TPositionGroup {
    Q_OBJECT
public:
    explicit TFrmBar2DProp(TDesignEvents *events, QWidget *parent = nullptr);

    void UpdateMsg() override;
    // Without a picker the code-page buttons do nothing.
    void SetCodePagePicker(TCodePagePicker picker) { FPicker = std::move(picker); }

    QComboBox *cb1, *cbRotate;
    // Pages in symbology order: PDF417, Data Matrix, QR.
    QStackedWidget *pcBarcode;
    QComboBox *cmbPDFErrorCorrection, *cmbPDFCompactionMode, *cmbDMSymbolSize, *cmbDMEncoding, *cmbQREncoding,
        *cmbQRErrorLevels;
    QLineEdit *txtPDFCodePage, *txtDMCodePage;
    QToolButton *bt1, *bt2;

protected:
    void LoadControls() override;

private:
    void CreateControls();
    QWidget *CreatePage(QGroupBox *&group, std::initializer_list<std::pair<QLabel **, QWidget *>> rows);
    void ConnectEvents();
    TLabelBar2D &Bar() const;
    void ShowPage();
    void ChooseSymbology(int row);
    void ChooseCodePage(QLineEdit *edit, int TLabelBar2D::*field);
    void ApplyLanguageRows(const TBar2DFrameTexts &t);

    QGroupBox *FGroupBarcode, *FGroupPDF, *FGroupDM, *FGroupQR;
    QLabel *FLabelRotate, *FLabelPDFError, *FLabelPDFCompaction, *FLabelPDFCodePage, *FLabelDMSize, *FLabelDMEncoding,
        *FLabelDMCodePage, *FLabelQREncoding, *FLabelQRError;
    TCodePagePicker FPicker;
};
