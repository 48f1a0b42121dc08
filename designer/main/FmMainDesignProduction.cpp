// The main window's production commands: the SQL data source, scan-to-print and
// search-and-print.
#include "data/ui/sources/FmDataSql.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"

void TFmMainDesign::ActionDBExecute()
{
    TLabelPrint &document = RequireDocument();
    int result = QDialog::Rejected;
    {
        TFmDataSql dialog(this);
        dialog.SetData(document, FEvents);
        result = DialogRunner().Exec(dialog);
    }
    if (result == QDialog::Accepted)
        SaveMute();
    // Recomputed whatever the answer: picking a row in the dialog moved the connection.
    CommitChange(document, FEvents, cfTexts, [](TLabelPrint &d) {
        d.UpdateTextValue();
        d.UpdateTextSize();
    });
    FDesigner->update();
}

void TFmMainDesign::ActionScanWorkExecute()
{
    // The scan-to-print window over the document's LabelScanSet, once it has joined.
}

void TFmMainDesign::ActionSearchWorkExecute()
{
    // The search-and-print window over the document's LabelSearchSet, once it has joined.
}
