/*
 * Shows a printer's driver options as one drop-down list each. The constructor builds an empty
 * form, a "no options" note and the OK and Cancel buttons. SetPrinter fills the rows and remembers
 * the print system and printer. Ok sends only the changed choices back through SetPrinterOptions
 * and then accepts. Until SetPrinter runs, FSystem is null and OK only closes the dialog.
 */
#include "designer/dialogs/FmPrinterOptions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/PrinterOptionsTexts.h"

TFmPrinterOptions::TFmPrinterOptions(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    setObjectName(QStringLiteral("FmPrinterOptions"));
    const TPrinterOptionsTexts t = TPrinterOptionsTexts::Current();
    setWindowTitle(t.Caption);
    auto *layout = new QVBoxLayout(Client());
    FRows = new QFormLayout;
    layout->addLayout(FRows, 1);
    FNone = new QLabel(t.NoOptions, Client());
    FNone->setObjectName(QStringLiteral("NoOptions"));
    FNone->hide();
    layout->addWidget(FNone);
    const TOkCancel buttons = AddOkCancel(layout, this, t.ActionOK, t.ActionCancel);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    ConnectGuarded(btnOK, &QPushButton::clicked, this, &TFmPrinterOptions::Ok);
}

void TFmPrinterOptions::SetPrinter(const TPrintSystem &system, const QString &printer)
{
    FSystem = &system;
    FPrinter = printer;
    setWindowTitle(TPrinterOptionsTexts::Text(&TPrinterOptionsTexts::Caption) + QStringLiteral(" - ") + printer);
    // Rows from an earlier SetPrinter call are removed first, so calling it again for another
    // printer replaces the lists instead of adding to them; QFormLayout::removeRow also deletes
    // the row's widgets.
    for (const auto &[option, list] : FLists) {
        FRows->removeRow(list);
    }
    FLists.clear();
    for (const TPrinterOption &option : system.PrinterOptions(printer)) {
        auto *list = new QComboBox(Client());
        list->setObjectName(option.Key);
        for (const TPrinterChoice &choice : option.Choices)
            list->addItem(choice.Text, choice.Key);
        // When the option's current value is not among its choices, findData returns -1 and the
        // list opens with nothing selected.
        list->setCurrentIndex(list->findData(option.Current));
        FRows->addRow(option.Text, list);
        FLists.push_back({option, list});
    }
    // The note shows only when the printer offers no options.
    FNone->setVisible(FLists.isEmpty());
    // The base window opens at its content's size; the content is kept wide enough for a title
    // bar to show the caption, the printer's name in it, whole.
    const QMargins frame = layout()->contentsMargins();
    Client()->setMinimumWidth(TitleBarWidth(windowTitle()) - frame.left() - frame.right());
}

QMap<QString, QString> TFmPrinterOptions::Changed() const
{
    QMap<QString, QString> changed;
    for (const auto &[option, list] : FLists) {
        const QString chosen = list->currentData().toString();
        // A list with nothing selected is skipped, so no empty value is ever reported. For
        // example, a current value of "300" changed to "600" gives one entry mapping the option's
        // key to "600".
        if (list->currentIndex() >= 0 && chosen != option.Current)
            changed.insert(option.Key, chosen);
    }
    return changed;
}

void TFmPrinterOptions::Ok()
{
    const QMap<QString, QString> changed = Changed();
    // When nothing changed, the print system is not called at all.
    if (FSystem && !changed.isEmpty())
        FSystem->SetPrinterOptions(FPrinter, changed);
    accept();
}
