#include "designer/dialogs/DialogParts.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace {

// The last column of a row grid takes the width the others leave, and never less than its
// values and its title need: a short value's column reaches the grid's edge, a long value
// shows whole and the grid scrolls. (The header's own stretch would give the last column no
// more than the room left, cutting a long value or title, and a grid refilled while it shows
// would keep its columns at their contents' width.) The fit runs once the event loop is
// back: a header sizing all its columns writes them only after telling of each one.
class TLastColumnFill : public QObject {
public:
    explicit TLastColumnFill(QTableView *grid) : QObject(grid), FGrid(grid)
    {
        grid->viewport()->installEventFilter(this);
        QHeaderView *header = grid->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, [this] { FitSoon(); });
        connect(header, &QHeaderView::sectionCountChanged, this, [this] { FitSoon(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            FitSoon();
        return QObject::eventFilter(watched, event);
    }

private:
    void FitSoon()
    {
        if (FPending || FFitting)
            return;
        FPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FPending = false;
                Fit();
            },
            Qt::QueuedConnection);
    }

    void Fit()
    {
        QHeaderView &header = *FGrid->horizontalHeader();
        if (header.count() == 0)
            return;
        const QScopedValueRollback fitting(FFitting, true);
        const int last = header.logicalIndex(header.count() - 1);
        // What its values and title need, as the grid measures them.
        FGrid->resizeColumnToContents(last);
        const int need = header.sectionSize(last);
        const int others = header.length() - need;
        const int size = std::max(need, FGrid->viewport()->width() - others);
        if (size != need)
            header.resizeSection(last, size);
    }

    QTableView *FGrid;
    bool FPending = false;
    bool FFitting = false;
};

} // namespace

QTableWidget *NewRowGrid(QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    new TLastColumnFill(grid);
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
