// The main window's production commands: the SQL data source, scan-to-print and
// search-and-print.
#include "designer/base/DialogRunner.h"
#include "designer/data/production/ProductionWindows.h"
#include "designer/data/sources/FmDataSql.h"
#include "designer/dialogs/content/ContentPickers.h"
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
    RecomputeTexts();
}

void TFmMainDesign::ActionScanWorkExecute()
{
    RunScanWork(RequireDocument(), this);
}

void TFmMainDesign::ActionSearchWorkExecute()
{
    RunSearchWork(RequireDocument(), this);
}

std::optional<QString> TFmMainDesign::PickParaName(const TLabelPrint &document)
{
    return PickedText(SelectParaName(document));
}

std::optional<QString> TFmMainDesign::PickSqlFieldName(TLabelPrint &document)
{
    return PickedText(SelectSqlFieldName(document));
}

void TFmMainDesign::SaveDocumentMute()
{
    SaveMute();
}
