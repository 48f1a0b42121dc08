#pragma once
// Message boxes over the main window. ShowMsgLang gives the box button texts in the
// user-interface language, whatever language the desktop itself speaks.
#include <QString>

class QWidget;

// A modal box with the caption and one OK button.
void ShowMsg(const QString &text, const QString &caption);
// The same, its button in the language with the given Windows language id (2052, 1033...).
void ShowMsgLang(const QString &text, const QString &caption, int langID);
// The OK button's text for a language id; English for ids we have no text for.
QString OkButtonText(int langID);
// The window message boxes appear over: the active window, else the first top-level one.
QWidget *MessageBoxParent();
