#pragma once
// What the two production work windows share, top to bottom: the command bar (start, stop,
// settings, close, as text), the code input behind its label in an enlarged font, and the
// read-only list of what was handled, and how they follow the work behind them (TCodeWork).
// Each window keeps its own margins and enlargement. Their settings dialogs share the serial
// port, rate and device lists.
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
class TCodeWork;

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

// The blocks of a list that one of its lines took: more than one for a text with line breaks
// (a serial scanner's code of several lines).
struct TListLineSpan {
    int First = 0;
    int Count = 1;
};
// Appends `line` to the list as a line of its own, an empty one too (an empty code is a code).
TListLineSpan AppendListLine(QPlainTextEdit *list, const QString &line);

// The work's list lines go to the list; a handled code empties the input and focuses it for
// the next one.
void ConnectWorkParts(const TWorkWindowParts &parts, TCodeWork &work);
// The commands for the work's state: start and settings while bound and idle, stop while
// working, close unless working.
void ShowWorkState(const TWorkWindowParts &parts, const TCodeWork *work);
// Starts the work and focuses the input. A port that cannot open is told in a box (`openError`,
// else the port's own message, captioned `caption`) and the work stays idle. True when working.
bool StartWork(const TWorkWindowParts &parts, TCodeWork &work, const QString &openError, const QString &caption);
// While the work runs, tells `text` in a box with the scanner's codes held until it closes,
// and answers true: the window must stay open. Never raises (it runs from reject()).
bool RefuseWhileWorking(TCodeWork *work, const QString &text, const QString &caption);

// The serial scanner's lists of the two production settings dialogs: the first 24 ports (a
// label may name one up to COM36), the rates with 9600 chosen, and the device the chosen port
// stands for (editable, offering the system's serial devices). The device mapping is the
// program's, kept in its settings for both modes.
struct TSerialChoice {
    QComboBox *port = nullptr;
    QComboBox *baud = nullptr;
    QComboBox *device = nullptr;
};
// Choosing another port shows that port's device.
TSerialChoice AddSerialChoice(QWidget *parent);
// Shows stored values: a port past the list shows none (but its device), a rate outside the
// table leaves the rate chosen.
void ShowSerialChoice(const TSerialChoice &choice, int port, int baud);
// Writes the choice back; with no port shown, the stored one (COM31 from a file) stays. A
// device other than the port's mapped one becomes its mapping in the program's settings.
void SaveSerialChoice(const TSerialChoice &choice, int &port, int &baud);
