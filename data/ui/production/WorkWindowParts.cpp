/*
 * Builds the shared body of a production work window: a text-only toolbar with four actions, a
 * labelled input row and a read-only list. AddWorkWindowParts creates every part with empty texts,
 * so SetWorkWindowPartTexts has to run before the window is shown. The caller's enlarge function
 * chooses the font of the input row.
 */
#include "data/ui/production/WorkWindowParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TWorkWindowParts AddWorkWindowParts(QWidget *client, QVBoxLayout *column, QFont (*enlarge)(QFont font))
{
    TWorkWindowParts parts;
    parts.bar = new QToolBar(client);
    parts.bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    parts.start = parts.bar->addAction(QString());
    parts.stop = parts.bar->addAction(QString());
    parts.setting = parts.bar->addAction(QString());
    parts.exit = parts.bar->addAction(QString());
    column->addWidget(parts.bar);
    parts.inputRow = new QHBoxLayout;
    parts.label = new QLabel(client);
    parts.input = new QLineEdit(client);
    // The enlarged font is derived from the input's own font and then given to the label as well,
    // so both show at the same size.
    const QFont large = enlarge(parts.input->font());
    parts.input->setFont(large);
    parts.label->setFont(large);
    parts.inputRow->addWidget(parts.label);
    // Stretch 1 gives the input the rest of the row's width, and the list below takes the column's
    // spare height the same way.
    parts.inputRow->addWidget(parts.input, 1);
    column->addLayout(parts.inputRow);
    parts.list = new QPlainTextEdit(client);
    parts.list->setReadOnly(true);
    column->addWidget(parts.list, 1);
    return parts;
}

void SetWorkWindowPartTexts(const TWorkWindowParts &parts, const QString &start, const QString &stop,
                            const QString &setting, const QString &exit, const QString &label)
{
    parts.start->setText(start);
    parts.stop->setText(stop);
    parts.setting->setText(setting);
    parts.exit->setText(exit);
    parts.label->setText(label);
}
