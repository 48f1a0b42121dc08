#pragma once
// The about box: the program's name and version above a read-only list of common shortcut
// keys. Its texts come from the language section "FmAbout"; the "Item" entries of that
// section replace the list's lines, so a section without them leaves the list empty.
#include <QString>
#include <QStringList>

#include "designer/base/QuibForm.h"
#include "designer/dialogs/AboutTexts.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFmAbout : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmAbout(QWidget *parent = nullptr);

    // The lines the list shows without a language section "FmAbout".
    static QStringList BuiltInLines();
    // The list's lines for the language loaded now.
    static QStringList CurrentLines();

    void UpdateMsg();

    QLabel *labTitle = nullptr;
    QPlainTextEdit *memo = nullptr;
    QPushButton *btOK = nullptr;
    const QString sVersion = QStringLiteral(" V2.10.66");
};
