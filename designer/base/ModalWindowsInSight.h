#pragma once
// A window that blocks the others (a message box, a file chooser, any dialog run modally)
// never stays minimised. Our own caption bar offers no minimise button on such a window, but
// a window manager draws its own on the windows whose frame it draws (openbox does, whatever
// the window asks for), and minimising one there takes its owners along: the main window
// goes too, and on a desktop without a task bar nothing brings the program back. Watched
// from the application object, so every blocking window is covered, however it was made.
class QApplication;

// Installs the watch once for the application's lifetime; a second call does nothing.
void KeepModalWindowsInSight(QApplication &application);
