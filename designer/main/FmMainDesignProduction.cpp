// The main window's production commands: the SQL data source, scan-to-print and
// search-and-print. Their windows are being written apart and are wired here when they join.
#include "designer/main/FmMainDesign.h"

void TFmMainDesign::ActionDBExecute()
{
    // The SQL data source dialog over the document's LabelSql, once it has joined.
}

void TFmMainDesign::ActionScanWorkExecute()
{
    // The scan-to-print window over the document's LabelScanSet, once it has joined.
}

void TFmMainDesign::ActionSearchWorkExecute()
{
    // The search-and-print window over the document's LabelSearchSet, once it has joined.
}
