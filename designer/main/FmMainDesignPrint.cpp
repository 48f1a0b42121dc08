// The main window's interactive print and preview: both save a modified document first, ask
// for the run in the print-quantity dialog, and save the serial-number progress and print
// counts afterwards, also when a print stopped part way after some labels had printed; a run
// whose job was not printed counted nothing and writes nothing.
#include "designer/base/DialogRunner.h"
#include "designer/data/table/FmData.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "designer/main/FmMainDesign.h"
#include "designer/preview/FmPreview.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"

void TFmMainDesign::ActionPrintExecute()
{
    if (!FLabelPrint)
        return;
    // The record table window's print settings as it shows them.
    if (DataWindow())
        DataWindow()->WriteSetting();
    if (FLabelPrint->IsModified || FLabelPrint->FSettingChanged)
        SaveMute();
    TFmPrintCountData dialog(*FLabelPrint, this);
    if (DialogRunner().Exec(dialog) != QDialog::Accepted)
        return;
    try {
        FLabelPrint->Print(dialog.FRepeatCnt, dialog.FRecordCnt, FLabelPrint->OneLabelPerPage());
    } catch (...) {
        // What did print has moved the serial numbers and print counts on; keep that. A job
        // that was not printed moved nothing, and the file stays as it is.
        if (FLabelPrint->PrintedLabels > 0)
            SaveMute();
        FDesigner->update();
        throw;
    }
    SaveMute();
    FDesigner->update();
}

void TFmMainDesign::ActionPreviewExecute()
{
    if (!FLabelPrint)
        return;
    if (FLabelPrint->IsModified || FLabelPrint->FSettingChanged)
        SaveMute();
    int repeat = 1, records = 1;
    {
        TFmPrintCountData dialog(*FLabelPrint, this);
        if (DialogRunner().Exec(dialog) != QDialog::Accepted)
            return;
        repeat = dialog.FRepeatCnt;
        records = dialog.FRecordCnt;
    }
    TFmPreview preview(this);
    preview.SetLabel(*FLabelPrint, repeat, records);
    DialogRunner().Exec(preview);
    if (preview.PrintStarted && FLabelPrint->PrintedLabels > 0) {
        SaveMute();
        FDesigner->update();
    }
}
