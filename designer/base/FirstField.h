#pragma once
// A dialog the user works in opens with the caret in its first field, so that typing goes
// where the eye goes. Left to Qt, the focus goes to the first control made, or to the default
// button when that is a button: in an editor whose fields are added after its OK and Cancel,
// Enter then took the proposed values unread.
class QWidget;

// The first field of `window` in its focus order: an entry or text area that is not read-only,
// a spin box or a combo box, enabled, shown and taking the focus by Tab. Null when the window has none (a
// list, a picture store, a message).
QWidget *FirstFieldOf(const QWidget &window);
// Gives that field the focus as Tab would (an entry's text is selected, so that typing
// replaces a proposed value), unless a control of the window holds the focus already or was
// given it by the window itself.
void FocusFirstField(QWidget &window);

// The focus shows from the moment `window` opens as a dialog the others wait for, wherever the
// focus is: a focus frame on a list row or a button, a highlight on a combo box. Left to Qt,
// only the caret of an entry shows the focus until the user first presses Tab: a dialog that
// opened with the focus on its printer list showed nothing, and typing went there unseen.
// Called once, before the window first shows; it holds for every showing.
void ShowFocusFromTheStart(QWidget &window);
