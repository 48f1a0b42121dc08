#include "designer/dialogs/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

QTableWidget *NewRowGrid(QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

TOkCancel AddOkCancel(QBoxLayout *layout, QWidget *dialog, const QString &okText, const QString &cancelText)
{
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    QWidget *owner = layout->parentWidget() ? layout->parentWidget() : dialog;
    TOkCancel buttons{new QPushButton(okText, owner), new QPushButton(cancelText, owner)};
    buttons.ok->setObjectName(QStringLiteral("btnOK"));
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons.ok->setDefault(true);
    buttons.cancel->setAutoDefault(false);
    bar->addWidget(buttons.ok);
    bar->addWidget(buttons.cancel);
    layout->addLayout(bar);
    if (auto *asDialog = qobject_cast<QDialog *>(dialog))
        QObject::connect(buttons.cancel, &QPushButton::clicked, asDialog, &QDialog::reject);
    return buttons;
}
