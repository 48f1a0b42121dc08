#pragma once
// The document's own frame, bound when no item is current: paper and label sizes, the
// first label's offset, rows and columns with their gaps, the printer and the dots per
// inch, and the paper setup dialog.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "designer/base/NumericEdits.h"
#include "designer/frames/PropertyFrame.h"

class TMainDesignLink;
class TPrintSystem;

// What the paper frame asks of the surface and the main window, which it cannot include.
struct TPaperFrameHost {
    std::function<void()> UpdateSize; // the surface's pause after a new label size
    // Runs the paper setup dialog over the document; true on OK.
    std::function<bool(TLabelPrint &document)> EditPaper;
    TMainDesignLink *Link = nullptr;
};

// Dots per inch a document can be set to: fewer make no readable label, more no printer has.
constexpr int kMinDocumentDpi = 48;
constexpr int kDefaultDocumentDpi = 200;

class TFrmPaperProp : public TPropertyFrame {
    Q_OBJECT
public:
    explicit TFrmPaperProp(TDesignEvents *events, QWidget *parent = nullptr);
    void UpdateMsg() override;
    void SetHost(TPaperFrameHost host) { FHost = std::move(host); }
    // Row 0 the system's default printer, then the installed printers in the system's order.
    void FillPrinters(const TPrintSystem &printers);

    TVecCurrenceEdit *txtPaperWidth, *txtPaperHeight, *txtWidth, *txtHeight, *txtLeft, *txtTop;
    TVecCurrenceEdit *txtRowCount, *txtColumnCount, *txtRowMargin, *txtColumnMargin;
    QComboBox *cbPrinter;
    TVecIntegerEdit *txtDPI;
    QPushButton *btSyncDPI, *bt1;

protected:
    void LoadControls() override;

private:
    void CreateControls();
    void ConnectEvents();
    void ApplyDpi(const QString &text);
    void SyncDpi();
    void Setup();
    void ApplyZoomLater();

    TPaperFrameHost FHost;
    QStringList FPrinterNames;
    QGroupBox *FGroupPaper, *FGroupLabel, *FGroupLayout, *FGroupPrinter;
    QLabel *FLabelPaperWidth, *FLabelPaperHeight, *FLabelWidth, *FLabelHeight, *FLabelLeft, *FLabelTop, *FLabelRow,
        *FLabelCol, *FLabelGapR, *FLabelGapC, *FLabelDpi;
};
