#pragma once
// The pickers that choose one of twenty numbered fields: the record table's, with an
// optional partial read, and the text file's columns.
#include "designer/base/QuibForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TVecIntegerEdit;

class TFieldPicker : public TQuibForm {
    Q_OBJECT
public:
    // With `partRead`, the switches and edits of a partial read are shown below the choice.
    TFieldPicker(bool partRead, QWidget *parent = nullptr);
    void SetTexts(const QString &caption, const QString &fieldLabel, const QString &stem, const QString &ok,
                  const QString &cancel);
    void SetPartTexts(const QString &partRead, const QString &position, const QString &length, const QString &fromBack);

    QComboBox *cbbField = nullptr;
    QCheckBox *ckPartRead = nullptr;
    TVecIntegerEdit *edtPosition = nullptr;
    TVecIntegerEdit *edtLength = nullptr;
    QCheckBox *ckFromBack = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    static constexpr int kFieldCount = 20;
};
