#include "designer/base/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "designer/base/DialogRunner.h"

QString OkButtonText(int langID)
{
    switch (langID) {
    case 2052:
        return QStringLiteral("确定");
    case 1028:
        return QStringLiteral("確定");
    case 1042:
        return QStringLiteral("확인");
    default:
        return QStringLiteral("OK");
    }
}

QWidget *MessageBoxParent()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

void ShowMsgLang(const QString &text, const QString &caption, int langID)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, MessageBoxParent());
    QPushButton *ok = box.addButton(OkButtonText(langID), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Through the runner, so that tests see the box instead of waiting on it.
    DialogRunner().Exec(box);
}

void ShowMsg(const QString &text, const QString &caption)
{
    QMessageBox::information(MessageBoxParent(), caption, text, QMessageBox::Ok);
}
