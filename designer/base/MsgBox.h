#pragma once
// Message boxes over the main window. ShowMsgLang gives the box button texts in the
// user-interface language, whatever language the desktop itself speaks. Every box is at least
// as wide as its title needs in the window manager's title bar.
#include <QString>

class QMessageBox;
class QWidget;

// A modal box with the caption and one OK button.
void ShowMsg(const QString &text, const QString &caption);
// The same, its button in the language with the given Windows language id (2052, 1033...).
void ShowMsgLang(const QString &text, const QString &caption, int langID);
// A question with the given standard buttons (Yes, No, Cancel), their texts in the language
// of the id; the button chosen, Cancel (or No without Cancel) when the box is closed.
// Runs through the dialog seam, so tests answer it.
int AskMsgLang(const QString &text, const QString &caption, int buttons, int langID);
// The OK button's text for a language id; English for ids we have no text for.
QString OkButtonText(int langID);
// The window message boxes appear over, and which the window manager raises with them: the
// window the user works in; while none is active (one has just closed and the window manager
// has not activated the next yet), the window that waits for the user, else the one the user
// worked in last. Never just any window: a box raises its owner, and a print-server window sent
// behind the label came up over it with a box meant for the main window.
QWidget *MessageBoxParent();
// Notes `window` as the one the user works in (the program's windows call it when activated).
void NoteActiveWindow(QWidget &window);
// The width a window needs for a window manager to show `title` whole in its title bar,
// beside the bar's icon and buttons (the bar's font is taken as the title font in bold).
int TitleBarWidth(const QString &title);
// The title the window system shows for `window`, as Qt hands it over: the window's title, or
// the program's name for a window without one, with the program's display name after it where
// one is set apart from the name.
QString ShownTitle(const QWidget &window);
// Widens `box` to TitleBarWidth of the title shown for it (ShownTitle); call it once the box
// has its texts and buttons. (QMessageBox leaves only 50 px beside the title, less than a title bar's buttons take.)
void FitTitle(QMessageBox &box);
