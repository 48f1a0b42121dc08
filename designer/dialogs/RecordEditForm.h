#pragma once
// The one-row editors of the lists: captioned fields in a column, OK and Cancel. OK hands
// the row to the owner's store function; when that refuses it (an EAppError, reported) the
// editor stays open with the row unstored, so nothing half-checked reaches the list.
#include <QString>
#include <functional>

#include "designer/base/QuibForm.h"

class QFormLayout;
class QLabel;
class QPushButton;

class TRecordEditForm : public TQuibForm {
    Q_OBJECT
public:
    explicit TRecordEditForm(QWidget *parent = nullptr);

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    // Runs on OK; raises to refuse the row.
    std::function<void()> OnStore;

protected:
    // Adds a captioned field; the caption label is returned so texts can change later.
    QLabel *AddField(const QString &name, QWidget *field);
    void SetButtonTexts(const QString &ok, const QString &cancel);

private:
    void Ok();
    QFormLayout *FFields = nullptr;
};
