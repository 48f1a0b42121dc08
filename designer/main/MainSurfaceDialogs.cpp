/*
 * Opens the surface's modal dialogs for the main window. Content editing and paper setup each
 * build a fresh dialog owned by the window. Picture choice reuses the image store that the
 * supplied callable returns. Each dialog's outcome is reduced to accepted or declined, or to a
 * picture choice.
 */
#include "designer/main/MainSurfaceDialogs.h"

#include "designer/base/DialogRunner.h"
#include "designer/dialogs/FmImageStore.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/content/FmContent.h"

// Owner and events are kept by reference and must outlive this object.
TMainSurfaceDialogs::TMainSurfaceDialogs(QWidget &owner, TDesignEvents &events,
                                         std::function<TFmImageStore &()> imageStore)
    : FOwner(owner), FEvents(events), FImageStore(std::move(imageStore))
{
}

bool TMainSurfaceDialogs::EditContent(TLabelItem &item)
{
    TFmContent dialog(&FOwner);
    dialog.SetObj(item, &FEvents);
    return DialogRunner().Exec(dialog) == QDialog::Accepted;
}

TSurfaceDialogs::TPictureChoice TMainSurfaceDialogs::ChoosePicture(QString &svgText)
{
    TFmImageStore &store = FImageStore();
    switch (DialogRunner().Exec(store)) {
    // Only on an OK result is the chosen SVG text copied out; on any other result svgText is left
    // as it was.
    case TFmImageStore::mrOk:
        svgText = store.sSvgText;
        return TPictureChoice::StoredSvg;
    case TFmImageStore::mrYes:
        return TPictureChoice::File;
    // Any result other than OK or Yes, including closing the dialog, counts as a cancel.
    default:
        return TPictureChoice::Cancel;
    }
}

bool TMainSurfaceDialogs::EditPaper(TLabelPrint &document)
{
    TFmPaperProperty dialog(&FOwner);
    dialog.SetLabel(document);
    return DialogRunner().Exec(dialog) == QDialog::Accepted;
}
