#pragma once
// The sheet choice of a workbook import: the sheet names in a list, OK takes the chosen one.
#include <QStringList>

#include "designer/base/QuibForm.h"

class QListWidget;

class TFmSelectSheet : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmSelectSheet(const QStringList &sheetNames, QWidget *parent = nullptr);
    // The chosen sheet's number from 1; 0 when none.
    int SheetNumber() const;
    QListWidget *lstSheets = nullptr;

    // Runs the choice through the dialog runner: the number from 1, 0 when cancelled.
    static int SelectSheet(const QStringList &sheetNames, QWidget *parent);
};
