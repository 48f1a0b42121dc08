/*
 * Runs the scan work window modally over the document's scan settings. When the parent is a main
 * design link, the window also gets that link; otherwise the cast yields null.
 */
#include "data/ui/production/FmScanWork.h"
#include "data/ui/production/ProductionWindows.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MainDesignLink.h"
#include "engine/document/LabelPrint.h"

void RunScanWork(TLabelPrint &document, QWidget *parent)
{
    TFmScanWork window(parent);
    window.SetData(document.FLabelScanSet, document, dynamic_cast<TMainDesignLink *>(parent));
    DialogRunner().Exec(window);
}
