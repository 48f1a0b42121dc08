/*
 * Moves a record's values into dialog controls and back. Each Show function fills a control, and
 * its Stored partner turns the control back into a stored value. A choice index out of range falls
 * back, positions are shown from 1, and a wait cursor lasts for a scope.
 */
#include "designer/data/sources/SourceDialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "engine/foundation/Utils.h"
#include "engine/foundation/XmlNode.h"

void SelectIndex(QComboBox *box, int index, int fallback)
{
    // An index of -1, or one at or past count(), selects the fallback: index 5 in a two-entry list
    // selects the fallback.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : fallback);
}

void RefillCombo(QComboBox *box, const QStringList &items)
{
    const int index = box->currentIndex();
    box->clear();
    box->addItems(items);
    // std::max turns a list that had no choice (-1) into its first entry.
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

void ShowText(QLineEdit *edit, const QString &value)
{
    edit->setText(value);
}

QString StoredText(const QLineEdit *edit)
{
    return KeptValue(edit->text());
}

void ShowLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList StoredLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Without this check, split would return one empty line for an empty memo.
    if (text.isEmpty())
        return {};
    // One element a line in the label file, each kept as the file keeps it.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = KeptValue(line);
    return lines;
}

void ShowChecked(QCheckBox *box, int value)
{
    box->setChecked(value == 1);
}

int StoredChecked(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

void ShowPosition(QLineEdit *edit, int position)
{
    // Stored 0 shows as "1", and a negative value also shows as "1": -5 gives max(-4, 1) = 1.
    edit->setText(QString::number(std::max(position + 1, 1)));
}

int StoredPosition(const QLineEdit *edit)
{
    // An entry of "3" stores 2, while "0", a blank entry or no number all become 1 and store 0.
    return std::max(StrToIntDef(Trim(edit->text()).toString(), 1), 1) - 1;
}

int StoredIndex(const QComboBox *box)
{
    return box->currentIndex();
}
