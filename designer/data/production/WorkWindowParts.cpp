#include "designer/data/production/WorkWindowParts.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/production/ScanSerialPort.h"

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
    const QFont large = enlarge(parts.input->font());
    parts.input->setFont(large);
    parts.label->setFont(large);
    parts.inputRow->addWidget(parts.label);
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

TSerialChoice AddSerialChoice(QWidget *parent)
{
    constexpr int kListedPorts = 24;
    TSerialChoice choice{new QComboBox(parent), new QComboBox(parent)};
    choice.port->addItems(TScanSerialPort::ComPortNames().mid(0, kListedPorts));
    const QList<int> rates = TScanSerialPort::ComBaudRates();
    for (int rate : rates)
        choice.baud->addItem(QString::number(rate));
    choice.baud->setCurrentIndex(static_cast<int>(rates.indexOf(9600)));
    return choice;
}

void ShowSerialChoice(const TSerialChoice &choice, int port, int baud)
{
    choice.port->setCurrentIndex(port >= 0 && port < choice.port->count() ? port : -1);
    if (baud >= 0 && baud < choice.baud->count())
        choice.baud->setCurrentIndex(baud);
}

void SaveSerialChoice(const TSerialChoice &choice, int &port, int &baud)
{
    if (choice.port->currentIndex() >= 0)
        port = choice.port->currentIndex();
    if (choice.baud->currentIndex() >= 0)
        baud = choice.baud->currentIndex();
}
