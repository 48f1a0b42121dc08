// The main window's commands on items: adding each kind with its defaults (pictures from the
// store or a file, PDF pages from a file), arranging the selection, moving the current item,
// deleting it, undo and redo. Whether a locked document lets a command run is the command
// table's rule, applied before these run.
#include <QScopedValueRollback>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/NumericEdits.h"
#include "designer/dialogs/FmImageStore.h"
#include "designer/dialogs/FmInputSpace.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "platform/AppError.h"

namespace {

// The file kinds the dialogs offer, after the kind's name in the user's language.
const char kPicturePatterns[] = "|*.jpg;*.jpeg;*.png;*.bmp;*.emf;*.svg;*.gif";
const char kPdfPatterns[] = "|*.pdf";

// A new picture or PDF item takes its width from its height and the source's proportions,
// within the label and no side under 1 mm, and its screen bitmap, before it joins the
// document; it joins at the document's next free place, moved back from there as far as it
// takes to lie wholly on the label. One step.
void AddBitmapItem(TLabelPrint &document, TDesignEvents *events, std::unique_ptr<TLabelBitmapItem> item)
{
    item->FitNewSource(document.FWidth, document.FHeight);
    item->GenScreenBits();
    CommitChange(document, events, [&item](TLabelPrint &d) {
        auto *added = static_cast<TLabelBitmapItem *>(d.AddItem(std::move(item)));
        added->MoveOntoLabel(d.FWidth, d.FHeight);
    });
}

} // namespace

TFmImageStore &TFmMainDesign::ImageStore()
{
    if (!FImageStore)
        FImageStore = new TFmImageStore(this);
    return *FImageStore;
}

TLabelPrint &TFmMainDesign::RequireDocument() const
{
    if (!FLabelPrint)
        throw EAppError(TMainTexts::Text(&TMainTexts::sMsgLabelNoCreate));
    return *FLabelPrint;
}

void TFmMainDesign::InsertItem(std::unique_ptr<TLabelItem> item)
{
    TLabelPrint &document = RequireDocument();
    // One step: the item, fitted to its content.
    CommitChange(document, FEvents, [&item](TLabelPrint &d) { d.AddItem(std::move(item)); });
}

void TFmMainDesign::AddNewItem(const QString &className)
{
    // The item is made whole before the document sees it: a failure leaves the document
    // as it was.
    std::unique_ptr<TLabelItem> item = CreateLabelItem(className, &RequireDocument());
    InsertItem(std::move(item));
}

void TFmMainDesign::ActionAddBarExecute()
{
    AddNewItem(QStringLiteral("TLabelBar1D"));
}

void TFmMainDesign::ActionAdd2DExecute()
{
    AddNewItem(QStringLiteral("TLabelBar2D"));
}

void TFmMainDesign::ActionAddTextExecute()
{
    AddNewItem(QStringLiteral("TLabelText"));
}

void TFmMainDesign::ActionAddRectExecute()
{
    AddNewItem(QStringLiteral("TLabelRect"));
}

void TFmMainDesign::ActionAddLineExecute()
{
    AddNewItem(QStringLiteral("TLabelLine"));
}

void TFmMainDesign::ActionAddGridExecute()
{
    AddNewItem(QStringLiteral("TLabelGrid"));
}

void TFmMainDesign::ActionAddCovertExecute()
{
    AddNewItem(QStringLiteral("TLabelConvert"));
}

void TFmMainDesign::ActionAddPicExecute()
{
    TLabelPrint &document = RequireDocument();
    const QScopedValueRollback busy(FDesigner->IsBusy, true);
    TFmImageStore &store = ImageStore();
    const int choice = DialogRunner().Exec(store);
    auto item = std::make_unique<TLabelPic>(&document);
    if (choice == TFmImageStore::mrOk) {
        item->SetSvgText(store.sSvgText);
    } else if (choice == TFmImageStore::mrYes) {
        const QString path = DialogRunner().OpenFileName(
            this, QString(), QString(), QtFileFilter(FTexts.sMsgPictureFiles + QLatin1String(kPicturePatterns)));
        if (path.isEmpty())
            return;
        QString why; // a picture refused for its size names its size
        if (!item->LoadImageFromFile(path, &why))
            throw EAppError(why.isEmpty() ? FTexts.sMsgPictureNotLoaded.arg(path) : why);
    } else {
        return;
    }
    AddBitmapItem(document, FEvents, std::move(item));
}

void TFmMainDesign::ActionAddPdfExecute()
{
    TLabelPrint &document = RequireDocument();
    const QScopedValueRollback busy(FDesigner->IsBusy, true);
    const QString path = DialogRunner().OpenFileName(this, QString(), QString(),
                                                     QtFileFilter(FTexts.sMsgPdfFiles + QLatin1String(kPdfPatterns)));
    if (path.isEmpty())
        return;
    auto item = std::make_unique<TLabelPdf>(&document);
    item->LoadImageFromFile(path); // raises, naming the file, for anything but a PDF
    AddBitmapItem(document, FEvents, std::move(item));
}

void TFmMainDesign::Arrange(void (TLabelPrint::*operation)())
{
    if (!FLabelPrint)
        return;
    CommitChange(*FLabelPrint, FEvents, [operation](TLabelPrint &d) { (d.*operation)(); });
}

void TFmMainDesign::ActionAlignLeftExecute()
{
    Arrange(&TLabelPrint::AlignLeft);
}

void TFmMainDesign::ActionAlignCenterHExecute()
{
    Arrange(&TLabelPrint::AlignCenterH);
}

void TFmMainDesign::ActionAlignRightExecute()
{
    Arrange(&TLabelPrint::AlignRight);
}

void TFmMainDesign::ActionAlignTopExecute()
{
    Arrange(&TLabelPrint::AlignTop);
}

void TFmMainDesign::ActionAlignCenterVExecute()
{
    Arrange(&TLabelPrint::AlignCenterV);
}

void TFmMainDesign::ActionAlignBottomExecute()
{
    Arrange(&TLabelPrint::AlignBottom);
}

void TFmMainDesign::ActionMiddleHExecute()
{
    if (FLabelPrint && FLabelPrint->CurPrintItem)
        Arrange(&TLabelPrint::AlignCenterH_Label);
}

void TFmMainDesign::ActionMiddleVExecute()
{
    if (FLabelPrint && FLabelPrint->CurPrintItem)
        Arrange(&TLabelPrint::AlignCenterV_Label);
}

void TFmMainDesign::ActionSameWidthExecute()
{
    Arrange(&TLabelPrint::SameWidth);
}

void TFmMainDesign::ActionSameHeightExecute()
{
    Arrange(&TLabelPrint::SameHeight);
}

void TFmMainDesign::ActionSameFontExecute()
{
    Arrange(&TLabelPrint::SameFont);
}

void TFmMainDesign::ActionTopExecute()
{
    Arrange(&TLabelPrint::LevelTop);
}

void TFmMainDesign::ActionBottomExecute()
{
    Arrange(&TLabelPrint::LevelBottom);
}

void TFmMainDesign::Space(void (TLabelPrint::*operation)(TFixed))
{
    if (!FLabelPrint)
        return;
    TFmInputSpace dialog(this);
    if (DialogRunner().Exec(dialog) != QDialog::Accepted)
        return;
    // A text that is no number spaces the items by 0.
    bool ok = false;
    TFixed space = StrToFixed(dialog.txtSpace->text(), &ok);
    if (!ok)
        space = TFixed();
    CommitChange(*FLabelPrint, FEvents, [operation, space](TLabelPrint &d) { (d.*operation)(space); });
}

void TFmMainDesign::ActionSpaceHExecute()
{
    Space(&TLabelPrint::SetSpaceH);
}

void TFmMainDesign::ActionSpaceVExecute()
{
    Space(&TLabelPrint::SetSpaceV);
}

void TFmMainDesign::MoveCurrent(double dx, double dy)
{
    if (!FLabelPrint || !FLabelPrint->CurPrintItem)
        return;
    // Only the current item, whatever else is selected, and no undo state.
    TLabelItem *item = FLabelPrint->CurPrintItem;
    CommitChange(*FLabelPrint, FEvents,
                 [item, dx, dy](TLabelPrint &) { item->Offset(TFixed::FromDouble(dx), TFixed::FromDouble(dy)); });
}

void TFmMainDesign::ActionUpExecute()
{
    MoveCurrent(0, -0.25);
}

void TFmMainDesign::ActionDownExecute()
{
    MoveCurrent(0, 0.25);
}

void TFmMainDesign::ActionLeftExecute()
{
    MoveCurrent(-0.25, 0);
}

void TFmMainDesign::ActionRightExecute()
{
    MoveCurrent(0.25, 0);
}

void TFmMainDesign::ActionDeleteExecute()
{
    if (!FLabelPrint || !FLabelPrint->CurPrintItem)
        return;
    CommitChange(*FLabelPrint, FEvents, [](TLabelPrint &d) {
        d.DelItem(d.CurPrintItem);
        // The last item becomes current; the other selected items stay selected.
        d.CurPrintItem = d.FItems.empty() ? nullptr : d.FItems.back().get();
        if (d.CurPrintItem)
            d.CurPrintItem->SetSelected(true);
        DropItemsNoLongerShown(d);
    });
}

void TFmMainDesign::UndoOrRedo(void (TLabelPrint::*step)())
{
    if (!FLabelPrint)
        return;
    CommitChange(*FLabelPrint, FEvents, [step](TLabelPrint &d) {
        (d.*step)();
        DropItemsNoLongerShown(d);
    });
}

void TFmMainDesign::ActionUndoExecute()
{
    UndoOrRedo(&TLabelPrint::UnDo);
}

void TFmMainDesign::ActionReDoExecute()
{
    UndoOrRedo(&TLabelPrint::ReDo);
}
