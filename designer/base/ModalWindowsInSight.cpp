/*
 * Installs one application-wide event filter that notices a modal window turning minimised and, on
 * a later event-loop turn, hands it to ShowWindowInFront; the filter never consumes an event.
 */
#include "designer/base/ModalWindowsInSight.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "designer/base/WindowInFront.h"

namespace {

class TModalWindowWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->windowModality() != Qt::NonModal &&
            (window->windowState() & Qt::WindowMinimized))
            BringBack(window);
        return false;
    }

private:
    // After the window system has finished minimising: brought back at once, the change
    // would be undone by the rest of the same minimise.
    static void BringBack(QWidget *window)
    {
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            // The window may be gone, hidden or restored by then; only one still minimised is
            // brought back.
            if (!window || !window->isVisible() || !(window->windowState() & Qt::WindowMinimized))
                return;
            ShowWindowInFront(*window);
        });
    }
};

} // namespace

void KeepModalWindowsInSight(QApplication &application)
{
    const QString name = QStringLiteral("ModalWindowsInSight");
    // The watch's object name marks it as a direct child of the application, so a repeat call
    // finds it and returns.
    if (application.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *watch = new TModalWindowWatch(&application);
    watch->setObjectName(name);
    application.installEventFilter(watch);
}
