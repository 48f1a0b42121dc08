#pragma once
// What the two production work windows share, top to bottom: the command bar (start, stop,
// settings, close, as text), the code input behind its label in an enlarged font, and the
// read-only list of what was handled. Each window keeps its own margins and enlargement.
// Their settings dialogs share the serial port and rate lists.
#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QFont;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QVBoxLayout;

struct TWorkWindowParts {
    QToolBar *bar = nullptr;
    QAction *start = nullptr;
    QAction *stop = nullptr;
    QAction *setting = nullptr;
    QAction *exit = nullptr;
    QHBoxLayout *inputRow = nullptr;
    QLabel *label = nullptr;
    QLineEdit *input = nullptr;
    QPlainTextEdit *list = nullptr;
};

// Adds the parts to `column` (the list stretching) as children of `client`; the input and its
// label get `enlarge` of the input's font.
TWorkWindowParts AddWorkWindowParts(QWidget *client, QVBoxLayout *column, QFont (*enlarge)(QFont font));

// The commands' and the label's texts.
void SetWorkWindowPartTexts(const TWorkWindowParts &parts, const QString &start, const QString &stop,
                            const QString &setting, const QString &exit, const QString &label);

// The caption and the parts' texts from a work window's language section.
template <typename TTexts> void ApplyWorkWindowTexts(QWidget &window, const TWorkWindowParts &parts, const TTexts &t)
{
    window.setWindowTitle(t.Caption);
    SetWorkWindowPartTexts(parts, t.ActionStart, t.ActionStop, t.ActionSetting, t.ActionExit, t.Barcode);
}

// The serial port and baud-rate lists of the two production settings dialogs: the first 24
// ports (a label may name one up to COM36) and the rates, 9600 chosen.
struct TSerialChoice {
    QComboBox *port = nullptr;
    QComboBox *baud = nullptr;
};
TSerialChoice AddSerialChoice(QWidget *parent);
// Shows stored values: a port past the list shows none, a rate outside the table leaves the
// rate chosen.
void ShowSerialChoice(const TSerialChoice &choice, int port, int baud);
// Writes the choice back; with no port shown, the stored one (COM31 from a file) stays.
void SaveSerialChoice(const TSerialChoice &choice, int &port, int &baud);
