#pragma once
// A printer's own options as its driver offers them to the user (resolution, media type,
// darkness, ...): one list per option, showing the choice in force. OK keeps the choices the
// user changed for the printer's next jobs, through the print system; nothing here prints.
#include <QList>
#include <QMap>
#include <QString>

#include "designer/base/QuibForm.h"
#include "platform/print/PrintDevice.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;

class TFmPrinterOptions : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmPrinterOptions(QWidget *parent = nullptr);

    // Lists the options `system` offers for `printer` (an installed printer's name).
    void SetPrinter(const TPrintSystem &system, const QString &printer);
    // The choices that differ from those in force when the dialog was filled.
    QMap<QString, QString> Changed() const;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void Ok();

    QFormLayout *FRows = nullptr;
    QLabel *FNone = nullptr;
    QList<std::pair<TPrinterOption, QComboBox *>> FLists;
    const TPrintSystem *FSystem = nullptr;
    QString FPrinter;
};
