/*
 * Edits the document's own page settings: paper size, label size and offset, the grid of labels
 * with its gaps, the printer and the dots per inch. Each entry writes its TLabelPrint field
 * directly inside the base frame's Apply path. Size commits then let the host resize the surface,
 * and offset and DPI commits re-apply the zoom after the handler returns. Printer rows map to the
 * names FillPrinters stored: row 0 is always the default printer and row n the (n-1)th installed
 * name.
 */
#include "designer/frames/PaperFrame.h"

#include "designer/base/PrinterChoice.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/base/MainDesignLink.h"
#include "designer/base/PrinterChoice.h"
#include "designer/base/SlotGuard.h"
#include "designer/frames/FrameControls.h"
#include "designer/frames/FrameValues.h"
#include "designer/frames/PaperFrameTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/foundation/GLang.h"
#include "platform/print/PrintDevice.h"

namespace {

// Gives the caption of the printer list's row 0 from the current language's messages; used when
// the list is filled and again on a language change.
QString DefaultPrinterText()
{
    return CurrentLang().Msg(&TGLang::sMsgDefaultPrinter);
}
} // namespace

// Controls must exist before they are connected, and captions come last because UpdateMsg writes
// into the groups and labels that CreateControls made.
TFrmPaperProp::TFrmPaperProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
}

void TFrmPaperProp::CreateControls()
{
    // Iterates over the members' addresses so that each pointer member receives its own new edit.
    for (TVecCurrenceEdit **edit : {&txtPaperWidth, &txtPaperHeight, &txtWidth, &txtHeight, &txtLeft, &txtTop,
                                    &txtRowCount, &txtColumnCount, &txtRowMargin, &txtColumnMargin})
        *edit = new TVecCurrenceEdit(this);
    cbPrinter = new QComboBox(this);
    txtDPI = new TVecIntegerEdit(this);
    btSyncDPI = new QPushButton(QStringLiteral("DPI"), this);
    bt1 = new QPushButton(QStringLiteral("..."), this);
    for (QPushButton *button : {btSyncDPI, bt1})
        button->setAutoDefault(false);

    FGroupPaper = RowsGroup(this, {{&FLabelPaperWidth, txtPaperWidth}, {&FLabelPaperHeight, txtPaperHeight}});
    // The setup button spans both rows of the paper group's grid in column 2, beside width and
    // height; the cast assumes RowsGroup gives the group a QGridLayout.
    static_cast<QGridLayout *>(FGroupPaper->layout())->addWidget(bt1, 0, 2, 2, 1);
    FGroupLabel = RowsGroup(
        this, {{&FLabelWidth, txtWidth}, {&FLabelHeight, txtHeight}, {&FLabelLeft, txtLeft}, {&FLabelTop, txtTop}});
    FGroupLayout = RowsGroup(this, {{&FLabelRow, txtRowCount},
                                    {&FLabelCol, txtColumnCount},
                                    {&FLabelGapR, txtRowMargin},
                                    {&FLabelGapC, txtColumnMargin}});
    FGroupPrinter = RowsGroup(this, {{&FLabelDpi, txtDPI}});
    auto *printer = static_cast<QGridLayout *>(FGroupPrinter->layout());
    // The printer list fills the second row across three columns, and the sync button sits right
    // of the DPI entry in row 0.
    printer->addWidget(cbPrinter, 1, 0, 1, 3);
    printer->addWidget(btSyncDPI, 0, 2);
    // The DPI caption is fixed here and is not among the language texts that UpdateMsg applies.
    FLabelDpi->setText(QStringLiteral("DPI"));

    auto *layout = new QVBoxLayout(this);
    for (QGroupBox *group : {FGroupPaper, FGroupLabel, FGroupLayout, FGroupPrinter})
        layout->addWidget(group);
    // The stretch keeps the four groups packed at the top when the frame is taller than they need.
    layout->addStretch();

    // The setup dialog stays available under the lock.
    AddLocked({txtPaperWidth, txtPaperHeight, txtWidth, txtHeight, txtRowCount, txtColumnCount, txtLeft, txtTop,
               txtColumnMargin, txtRowMargin, cbPrinter, txtDPI, btSyncDPI});
}

void TFrmPaperProp::ConnectEvents()
{
    // Says what a committed length does besides the commit itself: aRefresh does nothing more,
    // aSize resizes the surface, and aOffset re-applies the zoom.
    enum TAfter { aRefresh, aSize, aOffset };
    // A number outside what a label file holds (a size of 0 or less, a paper 20 m long) is
    // refused by the commit path with the loader's message, and the entry shows the stored
    // value again.
    const struct {
        TVecCurrenceEdit *edit;
        TFixed TLabelPrint::*field;
        TAfter after;
    } lengths[] = {
        {txtPaperWidth, &TLabelPrint::FPaperWidth, aRefresh},
        {txtPaperHeight, &TLabelPrint::FPaperHeight, aRefresh},
        {txtWidth, &TLabelPrint::FWidth, aSize},
        {txtHeight, &TLabelPrint::FHeight, aSize},
        {txtLeft, &TLabelPrint::FLeft, aOffset},
        {txtTop, &TLabelPrint::FTop, aOffset},
        {txtRowMargin, &TLabelPrint::FRowMargin, aRefresh},
        {txtColumnMargin, &TLabelPrint::FColumnMargin, aRefresh},
    };
    for (const auto &row : lengths) {
        // The apply lambda copies the whole table row, so the edit, field and follow-up stay valid
        // after the local array is gone.
        AddEntry(
            row.edit, [this, field = row.field] { return ShowLength(Document()->*field); },
            [this, row](const QString &text) {
                const std::optional<TFixed> value = StrictLength(text);
                // Text that StrictLength refuses leaves the document untouched and returns false,
                // so the entry keeps the typed text.
                if (!value)
                    return false;
                // The field is written before the size check and the host call, so both see the
                // new value.
                Document()->*row.field = *value;
                // Without an UpdateSize callback from the host, a size commit only stores the
                // value.
                if (row.after == aSize && FHost.UpdateSize) {
                    // The surface takes a size only once the page can hold it.
                    CheckPageValues(PageValuesOf(*Document()));
                    FHost.UpdateSize();
                }
                // The rulers' origin follows the commit's ItemsChanged.
                if (row.after == aOffset)
                    ApplyZoomLater();
                return true;
            });
    }
    for (const auto &[edit, field] :
         {std::pair{txtRowCount, &TLabelPrint::FRowCount}, std::pair{txtColumnCount, &TLabelPrint::FColumnCount}}) {
        AddEntry(
            edit, [this, field = field] { return QString::number(Document()->*field); },
            [this, edit = edit, field = field](const QString &text) {
                // No labels at all is taken as one; more than a page holds is refused.
                const int count = std::max(LenientCount(text, 1), 1);
                // Any count below 1 is stored as 1; for example, typing 0 stores 1.
                Document()->*field = count;
                // The entry shows the stored count at once, so "0" turns into "1"; this apply
                // never refuses its text.
                edit->setText(QString::number(count));
                return true;
            });
    }
    // The DPI entry never refuses its text, because ApplyDpi turns any text into a count of at
    // least kMinDocumentDpi.
    AddEntry(
        txtDPI, [this] { return QString::number(Document()->FDPI); },
        [this](const QString &text) {
            ApplyDpi(text);
            return true;
        });
    // activated fires on every user choice, even of the row already shown; row -1 (no row) is
    // ignored, and ChoosePrinter receives both the row and its shown text.
    connect(cbPrinter, &QComboBox::activated, this, Guarded([this](int row) {
                if (row < 0)
                    return;
                Apply([&] { return ChoosePrinter(*Document(), row, cbPrinter->itemText(row)); });
                // After the choice, the lock-covered controls are enabled or disabled again to
                // match the lock.
                UpdateState();
            }));
    ConnectGuarded(btSyncDPI, &QPushButton::clicked, this, &TFrmPaperProp::SyncDpi);
    ConnectGuarded(bt1, &QPushButton::clicked, this, &TFrmPaperProp::Setup);
}

// Called inside a commit (an entry's or SyncDpi's), so it writes FDPI directly; for example, a
// count of 30 gives max(30, 48) = 48.
void TFrmPaperProp::ApplyDpi(const QString &text)
{
    // Too few dots make no readable label; more than any printer has is refused, as a
    // larger value would only make page bitmaps no memory holds.
    const int dpi = std::max(LenientCount(text, kDefaultDocumentDpi), kMinDocumentDpi);
    // The entry is rewritten with the clamped value so it shows what was stored.
    txtDPI->setText(QString::number(dpi));
    TLabelPrint &document = *Document();
    document.FDPI = dpi;
    ApplyZoomLater();
}

// Queued with this frame as context, so Qt drops the call if the frame is destroyed first; nothing
// is queued when the host gave no link.
void TFrmPaperProp::ApplyZoomLater()
{
    // After the handler has returned, as the surface lays itself out for the new value.
    if (TMainDesignLink *link = FHost.Link)
        QMetaObject::invokeMethod(
            this, [link] { link->StoreAndApplyZoom(); }, Qt::QueuedConnection);
}

// Reads the horizontal resolution of the printer the list currently shows and commits it as the
// document's DPI.
void TFrmPaperProp::SyncDpi()
{
    if (!IsBound())
        return;
    const int row = cbPrinter->currentIndex();
    const std::shared_ptr<TPrintSystem> printers = CurrentPrintSystem();
    // Row 0, or -1 when no row is shown, means the default printer; row n maps to
    // FPrinterNames[n-1], so row 2 picks the second installed name.
    const QString name = row <= 0 ? DefaultPrinterOrRaise(*printers) : FPrinterNames.value(row - 1);
    const int dpi = printers->Open(name)->DpiX();
    txtDPI->setText(QString::number(dpi));
    // ApplyDpi re-reads the entry, so the printer's value passes the same minimum of 48; the
    // lambda reports a change only when FDPI differs from before.
    Apply([&] {
        const int before = Document()->FDPI;
        ApplyDpi(txtDPI->text());
        return Document()->FDPI != before;
    });
}

void TFrmPaperProp::Setup()
{
    // Does nothing while unbound or when the host set no dialog.
    if (!IsBound() || !FHost.EditPaper)
        return;
    // The dialog runs inside the commit, which compares the document from before it with
    // what its OK left.
    bool accepted = false;
    // fuReload reloads every control afterwards, since the dialog may have changed any page value.
    Apply([&] { return accepted = FHost.EditPaper(*Document()); }, fuReload);
    // Here the zoom is applied at once rather than queued, and only when the dialog was accepted.
    if (accepted && FHost.Link)
        FHost.Link->ApplyZoom();
}

void TFrmPaperProp::FillPrinters(const TPrintSystem &printers)
{
    // Keeps the names so that list rows can be mapped back to printers: row n is
    // FPrinterNames[n-1].
    FPrinterNames = printers.PrinterNames();
    // Clearing first lets the list be refilled without leaving rows from an earlier fill.
    cbPrinter->clear();
    cbPrinter->addItem(DefaultPrinterText());
    cbPrinter->addItems(FPrinterNames);
}

void TFrmPaperProp::LoadControls()
{
    // Runs with the controls' signals blocked by UpdateShow, so setting texts and the row here
    // commits nothing.
    const TLabelPrint &document = *Document();
    const std::pair<TVecCurrenceEdit *, TFixed> lengths[] = {
        {txtPaperWidth, document.FPaperWidth},
        {txtPaperHeight, document.FPaperHeight},
        {txtWidth, document.FWidth},
        {txtHeight, document.FHeight},
        {txtLeft, document.FLeft},
        {txtTop, document.FTop},
        {txtRowMargin, document.FRowMargin},
        {txtColumnMargin, document.FColumnMargin},
    };
    for (const auto &[edit, value] : lengths)
        edit->setText(ShowLength(value));
    txtRowCount->setText(QString::number(document.FRowCount));
    txtColumnCount->setText(QString::number(document.FColumnCount));
    txtDPI->setText(QString::number(document.FDPI));
    // A printer that is not installed here shows no row.
    const qsizetype installed = FPrinterNames.indexOf(document.FPrinterName);
    // The default flag takes precedence over the stored name; otherwise the row is the name's
    // index plus one for the default row, so names A and B with printer B give row 2.
    cbPrinter->setCurrentIndex(document.FIsDefPrinter ? 0 : installed >= 0 ? int(installed) + 1 : -1);
}

void TFrmPaperProp::UpdateMsg()
{
    // Takes a copy of the captions for the current language.
    const TPaperFrameTexts t = TPaperFrameTexts::Current();
    SetTitles({
        {FGroupPaper, t.GroupPaperSize},
        {FGroupLabel, t.GroupLabelSize},
        {FGroupLayout, t.GroupLayout},
        {FGroupPrinter, t.GroupPrinter},
    });
    SetCaptions({
        {FLabelPaperWidth, t.PaperWidth},
        {FLabelPaperHeight, t.PaperHeight},
        {FLabelWidth, t.LabelWidth},
        {FLabelHeight, t.LabelHeight},
        {FLabelLeft, t.Left},
        {FLabelTop, t.Top},
        {FLabelRow, t.Row},
        {FLabelCol, t.Col},
        {FLabelGapR, t.GapR},
        {FLabelGapC, t.GapC},
    });
    // Only row 0 is translated, and it exists only once FillPrinters has run; installed printer
    // names stay as the system gives them.
    if (cbPrinter->count() > 0)
        cbPrinter->setItemText(0, DefaultPrinterText());
}
