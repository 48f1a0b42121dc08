#pragma once
// Input as a user gives it, for the journey's steps and its dialog runner: the pointer moved
// onto a thing before it presses, the window made active as a window manager makes it, keys
// typed over an entry's text, and the names the journey's log gives controls.
#include <QEvent>
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractButton;
class QWidget;

namespace brxtest {

// The pointer onto a widget to press it, its window made active first.
void PointOnto(QWidget *widget, QPoint at);
// A mouse event with the modifiers held (QTest's moves carry none).
void SendMouse(QWidget &target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The user's hands leave the modifier keys.
void ReleaseModifiers(QWidget &target);
// A click on a button where a user clicks it, the pointer moved onto it first.
void ClickButton(QAbstractButton *button);
// Types `text` over the content of an entry that has the focus: the old text goes, a long
// text comes by the clipboard as a user pastes it.
void TypeOver(QWidget *entry, const QString &text);
// A control as the log names it: its object name, or its text, or its class.
QString Named(const QWidget *control);

} // namespace brxtest
