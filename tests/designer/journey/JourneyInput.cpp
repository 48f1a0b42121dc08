#include "tests/designer/journey/JourneyInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace brxtest {

// The pointer onto a widget to press it. A press on a window that is not the active one makes
// it active, as the window manager does for a user; the offscreen platform leaves that to the
// caller, and a window left inactive sends no focus events when its focus moves.
void PointOnto(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    if (QApplication::activeWindow() != top && !QApplication::activeModalWidget()) {
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top, 200);
    }
    QTest::mouseMove(widget, at);
}

// A mouse event with the modifiers held (QTest's moves carry none).
void SendMouse(QWidget &target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(&target, &event);
}

// QTest's key click leaves the application believing its last modifier still held (the
// modifier's own release carries it): a later pointer step would then toggle instead of
// select. The user's hands leave the keys.
void ReleaseModifiers(QWidget &target)
{
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
        return;
    QTest::keyRelease(&target, Qt::Key_Control, Qt::NoModifier);
}

// A control as the log names it: its object name, or its text, or its class.
QString Named(const QWidget *control)
{
    if (!control->objectName().isEmpty())
        return control->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && !button->text().isEmpty())
        return QStringLiteral("\"%1\"").arg(button->text());
    return QString::fromLatin1(control->metaObject()->className());
}

void TypeOver(QWidget *entry, const QString &text)
{
    // The platform's key bindings (Ctrl+A) are not the same everywhere: End, then Backspace.
    QLineEdit *line = qobject_cast<QLineEdit *>(entry);
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(entry))
        line = spin->findChild<QLineEdit *>();
    if (line) {
        QTest::keyClick(line, Qt::Key_End);
        for (qsizetype i = line->text().size(); i > 0; --i)
            QTest::keyClick(line, Qt::Key_Backspace);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(entry)) {
        QTest::keyClick(plain, Qt::Key_End, Qt::ControlModifier);
        for (qsizetype i = plain->toPlainText().size(); i > 0; --i)
            QTest::keyClick(plain, Qt::Key_Backspace);
    }
    QWidget *target = line ? static_cast<QWidget *>(line) : entry;
    if (text.size() > 40) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
    } else {
        QTest::keyClicks(target, text);
    }
}

void ClickButton(QAbstractButton *button)
{
    // A box or a round button takes the click on its mark or its text, which may be far
    // shorter than the button is wide: the mark is where a user clicks.
    QPoint at = button->rect().center();
    if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        at.setX(std::min(8, at.x()));
    QTest::mouseMove(button, at);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

} // namespace brxtest
