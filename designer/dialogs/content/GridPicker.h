#pragma once
// The pickers that choose one row of a small read-only table: OK, or a double click on a
// row, takes the current row's key column; an empty table still ends with OK and an empty
// key.
#include <QStringList>
#include <vector>

#include "designer/base/QuibForm.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TGridPicker : public TQuibForm {
    Q_OBJECT
public:
    explicit TGridPicker(QWidget *parent = nullptr);

    // The window's caption, column headers and buttons.
    void SetTexts(const QString &caption, const QStringList &headers, const QString &ok, const QString &cancel);
    // The rows, each as many cells as there are headers; `keyColumn` is what OK returns.
    void SetRows(const std::vector<QStringList> &rows, int keyColumn = 0);
    void HideColumn(int column);
    // The text the grid shows while it has no rows.
    void SetEmptyText(const QString &text);

    QTableWidget *grid = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    // The chosen row's key, set by OK.
    QString Result;

private:
    void Ok();
    void ShowEmptyText();
    QLabel *FEmpty = nullptr;
    int FKeyColumn = 0;
};
