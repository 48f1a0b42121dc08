#pragma once
// The code-page picker of the two-dimensional barcode frame: the code pages with their
// identifier, short name and display name. It does not preselect the item's page: each
// opening starts on the last row. OK or a double click gives the current row's identifier.
#include "designer/dialogs/content/GridPicker.h"

class TFmCodePageSelect : public TGridPicker {
    Q_OBJECT
public:
    explicit TFmCodePageSelect(QWidget *parent = nullptr);
    void UpdateMsg();
};
