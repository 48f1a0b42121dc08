/*
 * Builds and drives the controls the two production work windows share. AddWorkWindowParts creates
 * the command bar, the enlarged input row and the read-only list. ConnectWorkParts wires a
 * TCodeWork's signals to the list and the input. ShowWorkState, StartWork and RefuseWhileWorking
 * set the commands and guard start and close around the work's IsWorking state. AppendListLine
 * appends a line and returns the blocks it took, so a caller can rewrite that line later. The
 * serial helpers fill, show and write back the settings dialogs' port, rate and device lists.
 */
#include "designer/data/production/WorkWindowParts.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/production/CodeWork.h"
#include "data/production/ScanSerialPort.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "engine/foundation/GLang.h"
#include "platform/AppError.h"

TWorkWindowParts AddWorkWindowParts(QWidget *client, QVBoxLayout *column, QFont (*enlarge)(QFont font))
{
    TWorkWindowParts parts;
    parts.bar = new QToolBar(client);
    parts.bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The actions start without text; the window's texts fill them later through
    // SetWorkWindowPartTexts.
    parts.start = parts.bar->addAction(QString());
    parts.stop = parts.bar->addAction(QString());
    parts.setting = parts.bar->addAction(QString());
    parts.exit = parts.bar->addAction(QString());
    column->addWidget(parts.bar);
    parts.inputRow = new QHBoxLayout;
    parts.label = new QLabel(client);
    parts.input = new QLineEdit(client);
    // enlarge gets the input's own font, and its result goes to both the input and the label so
    // the two match.
    const QFont large = enlarge(parts.input->font());
    parts.input->setFont(large);
    parts.label->setFont(large);
    parts.inputRow->addWidget(parts.label);
    // A stretch of 1 lets the input take the row's width beside the label.
    parts.inputRow->addWidget(parts.input, 1);
    column->addLayout(parts.inputRow);
    parts.list = new QPlainTextEdit(client);
    // The user cannot type here; lines come only through AppendListLine.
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

TListLineSpan AppendListLine(QPlainTextEdit *list, const QString &line)
{
    // A list without lines and one whose only line is empty hold the same document; the first
    // block remembers that a line took it, else the next line would take an empty one's place.
    constexpr int kLineTaken = 1;
    QTextDocument *document = list->document();
    const bool empty = document->isEmpty();
    const bool taken = document->firstBlock().userState() == kLineTaken;
    // Traced: a fresh list gets first 0, and its line fills block 0. If that line was empty, the
    // document still counts as empty but block 0 is taken, so the next line gets first 1. A list
    // of 3 blocks appending a two-line code gets first 3, count 2.
    const int first = empty ? (taken ? 1 : 0) : document->blockCount();
    // In an empty document the appended text fills the first block; the leading newline keeps the
    // taken empty line there and starts this one in block 1.
    list->appendPlainText(empty && taken ? QLatin1Char('\n') + line : line);
    // Set after every append; block 0 keeps the mark because later appends add blocks after it.
    document->firstBlock().setUserState(kLineTaken);
    return {first, document->blockCount() - first};
}

void ConnectWorkParts(const TWorkWindowParts &parts, TCodeWork &work)
{
    QPlainTextEdit *list = parts.list;
    // The list is the connection's context, so the connection ends when the list is destroyed.
    QObject::connect(&work, &TCodeWork::LineAdded, list, [list](const QString &line) { AppendListLine(list, line); });
    QLineEdit *input = parts.input;
    QObject::connect(&work, &TCodeWork::CodeHandled, input, Guarded([input] {
        input->clear();
        input->setFocus();
    }));
}

void ShowWorkState(const TWorkWindowParts &parts, const TCodeWork *work)
{
    // A null work counts as unbound and idle, so only close stays enabled.
    const bool working = work && work->IsWorking();
    parts.start->setEnabled(work && !working);
    parts.stop->setEnabled(working);
    parts.setting->setEnabled(work && !working);
    parts.exit->setEnabled(!working);
}

bool StartWork(const TWorkWindowParts &parts, TCodeWork &work, const QString &openError, const QString &caption)
{
    try {
        // Only EAppError is caught. The commands and the focus change only after a successful
        // start.
        work.Start();
    } catch (const EAppError &error) {
        ShowMsgLang(openError.isEmpty() ? error.Message() : openError, caption, UiLanguageID());
        return false;
    }
    ShowWorkState(parts, &work);
    parts.input->setFocus();
    return true;
}

bool RefuseWhileWorking(TCodeWork *work, const QString &text, const QString &caption)
{
    // A null or idle work never refuses, so the close goes ahead.
    if (!work || !work->IsWorking())
        return false;
    RunGuarded([&] {
        // Codes the scanner sends while the box is open wait for it to close.
        const TCodeWork::THold hold(*work);
        ShowMsgLang(text, caption, UiLanguageID());
    });
    return true;
}

namespace {

void ShowDevice(const TSerialChoice &choice, int port)
{
    // A negative port means none is chosen, and the device text is cleared.
    choice.device->setCurrentText(port >= 0 ? TScanSerialPort::DevicePathFor(port) : QString());
}

} // namespace

TSerialChoice AddSerialChoice(QWidget *parent)
{
    constexpr int kListedPorts = 24;
    TSerialChoice choice{new QComboBox(parent), new QComboBox(parent), new QComboBox(parent)};
    // mid keeps at most the first 24 names; a shorter list is taken whole.
    choice.port->addItems(TScanSerialPort::ComPortNames().mid(0, kListedPorts));
    const QList<int> rates = TScanSerialPort::ComBaudRates();
    for (int rate : rates)
        choice.baud->addItem(QString::number(rate));
    // If 9600 is missing, indexOf gives -1 and no rate is chosen.
    choice.baud->setCurrentIndex(static_cast<int>(rates.indexOf(9600)));
    // Editable, so a device path missing from the system list can be typed in.
    choice.device->setEditable(true);
    choice.device->addItems(TScanSerialPort::SystemDevicePaths());
    // activated fires only on a user's choice, not when ShowSerialChoice sets the index; that is
    // why ShowSerialChoice shows the device itself.
    QObject::connect(choice.port, &QComboBox::activated, choice.device,
                     Guarded([choice](int port) { ShowDevice(choice, port); }));
    return choice;
}

void ShowSerialChoice(const TSerialChoice &choice, int port, int baud)
{
    // E.g. a stored port 30 with 24 listed shows no port, yet the device below still shows port
    // 30's device.
    choice.port->setCurrentIndex(port >= 0 && port < choice.port->count() ? port : -1);
    // A rate index outside the table leaves the current choice, which is 9600 right after
    // AddSerialChoice.
    if (baud >= 0 && baud < choice.baud->count())
        choice.baud->setCurrentIndex(baud);
    ShowDevice(choice, port);
}

void SaveSerialChoice(const TSerialChoice &choice, int &port, int &baud)
{
    // A blank choice keeps the stored value; the same goes for the rate below.
    if (choice.port->currentIndex() >= 0)
        port = choice.port->currentIndex();
    if (choice.baud->currentIndex() >= 0)
        baud = choice.baud->currentIndex();
    // Compared with the current mapping, so an unchanged device writes nothing to the program's
    // settings.
    if (port >= 0 && choice.device->currentText() != TScanSerialPort::DevicePathFor(port))
        TScanSerialPort::SetDevicePathFor(port, choice.device->currentText());
}
