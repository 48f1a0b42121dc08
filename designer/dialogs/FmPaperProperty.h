#pragma once
// The paper and label setup dialog: printer and resolution, paper and label sizes from a
// template or typed, the layout of labels on the page, print direction and switches, with a
// preview of the page. Nothing reaches the document before OK.
#include <QString>

#include "designer/base/QuibForm.h"
#include "designer/dialogs/PaperPreview.h"
#include "designer/dialogs/PaperPropertyTexts.h"
#include "engine/document/PageValues.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TLabelPrint;
class TVecCurrenceEdit;
class TVecIntegerEdit;
class TWholeSpinBox;

class TFmPaperProperty : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmPaperProperty(QWidget *parent = nullptr);

    // Binds the dialog to the document and fills every control from it.
    void SetLabel(TLabelPrint &doc);
    // The page as the controls describe it now.
    TPaperLayout Layout() const;
    // Redraws the preview from the controls; a paper without width or height leaves it.
    void DrawPreview();
    // The preview as shown last (tests look at it).
    QImage PreviewImage() const { return FPreview; }

    QTabWidget *PageControl = nullptr;
    QComboBox *cbbPrinter = nullptr;
    TVecIntegerEdit *edtDPI = nullptr;
    QPushButton *btnSyncDPI = nullptr;
    QPushButton *btnPrinterProperty = nullptr;
    QComboBox *cbbPapers = nullptr;
    TVecCurrenceEdit *edtPaperWidth = nullptr;
    TVecCurrenceEdit *edtPaperHeight = nullptr;
    TVecCurrenceEdit *edtLabelWidth = nullptr;
    TVecCurrenceEdit *edtLabelHeight = nullptr;
    TVecCurrenceEdit *edtLeft = nullptr;
    TVecCurrenceEdit *edtTop = nullptr;
    TWholeSpinBox *edtColumnCount = nullptr;
    TWholeSpinBox *edtRowCount = nullptr;
    TVecCurrenceEdit *edtColumnMargin = nullptr;
    TVecCurrenceEdit *edtRowMargin = nullptr;
    QRadioButton *rbAngle[4] = {};
    QCheckBox *chkPrintRect = nullptr;
    QCheckBox *chkIsLock = nullptr;
    QCheckBox *chkAutoWidth = nullptr;
    QCheckBox *chkAutoHeight = nullptr;
    QLabel *imgPreview = nullptr;
    QLabel *lblPaperSize = nullptr;
    QLabel *lblLabelSize = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    // The commands, as their buttons and lists run them.
    void ChooseTemplate(int index);
    void ChoosePrinter(int index);
    void SyncDPI();
    void PrinterProperty();
    // Checks the controls and writes them into the document; raises EValueOutOfRange,
    // changing nothing, for a resolution, size or count the print cannot use, in the words
    // the label-file loader gives for it, the field going back to what the dialog showed.
    void Ok();

private:
    void CreateControls();
    void ConnectEvents();
    void UpdateMsg();
    // The printer the entry stands for: empty for the first entry (the default printer).
    QString EntryPrinterName(int index) const;
    void FillTemplates(const QString &printerName);
    // The lengths and counts shown, and read back as typed (0 for a text that does not
    // parse, the resolution aside).
    void ShowPage(const TPageValues &values);
    void ShowDpi(int dpi);
    TPageValues ReadPage() const;
    // The page as typed, each value within the ranges a label file holds, with labels across
    // and down; the first value outside is refused, its field showing what was shown before.
    TPageValues CheckedPage();
    void ShowShown(QWidget *field);

    TLabelPrint *FDoc = nullptr;
    QString FPrinterName; // the printer the template list was built for
    TPageValues FShown;   // what the program last put into the fields
    QImage FPreview;
    TPaperPropertyTexts FTexts = TPaperPropertyTexts::Current();
};
