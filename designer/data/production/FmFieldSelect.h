#pragma once
// The record-table field picker: a one-column list of the twenty data fields, each row the
// picker stem of the chosen language followed by its number ("字段3"). OK or a double click
// chooses the current row. The same list serves other field names (an SQL query's) when the
// rows are given.
#include <QStringList>
#include <optional>

#include "designer/base/QuibForm.h"

class QPushButton;
class QTableWidget;

class TFmFieldSelect : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmFieldSelect(QWidget *parent = nullptr);

    void UpdateMsg();
    // Rows other than the numbered record-table fields.
    void SetNames(const QStringList &names);
    // The current row's text; empty when there is none.
    QString FieldName() const;

    QTableWidget *grdData = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    static constexpr int kFieldCount = 20;

private:
    bool FOwnNames = false;
};

// Runs the picker over the record table's fields; the chosen name, nothing when cancelled.
std::optional<QString> SelectDataFieldName(QWidget *parent = nullptr);
// The same list over other names (the fields of an SQL query).
std::optional<QString> SelectFieldNameOf(const QStringList &names, QWidget *parent = nullptr);
