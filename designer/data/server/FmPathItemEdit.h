#pragma once
// The one-row editor of the short-name list: the short name (typed only when a row is
// added), the label file (chosen only through the "..." file dialog, and shown whole), OK and
// Cancel.
#include <QString>

#include "designer/base/QuibForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFmPathItemEdit : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmPathItemEdit(QWidget *parent = nullptr);

    // The row to edit; the name edit is enabled only when adding.
    void SetRow(const QString &name, const QString &path, bool adding);
    QString Name() const;
    QString Path() const;
    // "...": the chosen label file becomes the path; an empty choice changes nothing.
    void ChooseFile();
    void UpdateMsg();

    QLineEdit *edtName = nullptr;
    QLineEdit *edtPath = nullptr;
    QPushButton *btnFile = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void ShowPath(const QString &path);

    QLabel *labName = nullptr;
    QLabel *labPath = nullptr;
    QString sMsgLabelFile;
};
