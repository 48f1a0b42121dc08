/*
 * Runs the scan-to-print window modally over the document's scan settings, with a link only when
 * the parent is a TMainDesignLink.
 */
#include "designer/base/DialogRunner.h"
#include "designer/base/MainDesignLink.h"
#include "designer/data/production/FmScanWork.h"
#include "designer/data/production/ProductionWindows.h"
#include "engine/document/LabelPrint.h"

void RunScanWork(TLabelPrint &document, QWidget *parent)
{
    TFmScanWork window(parent);
    window.SetData(document.FLabelScanSet, document, dynamic_cast<TMainDesignLink *>(parent));
    DialogRunner().Exec(window);
}
