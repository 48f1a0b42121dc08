#include "designer/data/sources/SourceDialogParts.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>

void SelectIndex(QComboBox *box, int index, int fallback)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : fallback);
}

void RefillCombo(QComboBox *box, const QStringList &items)
{
    const int index = box->currentIndex();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(std::max(index, 0));
}

TWaitCursor::TWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

int BeginPosIndex(int beginPos)
{
    return beginPos != 0 ? 1 : 0;
}

int RecStepIndex(int recStep)
{
    return recStep == 1 ? 1 : 0;
}
