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

namespace {

// Yes, No and Cancel in the languages the program speaks; English for any other id.
QString QuestionButtonText(QMessageBox::StandardButton button, int langID)
{
    // clang-format off
    static const struct {
        int langID;
        const char *yes, *no, *cancel;
    } kTexts[] = {
        {2052, "是", "否", "取消"},
        {1028, "是", "否", "取消"},
        {1042, "예", "아니요", "취소"},
        {2070, "Sim", "Não", "Cancelar"},
        {1033, "Yes", "No", "Cancel"},
    };
    // clang-format on
    const auto *row = &kTexts[4];
    for (const auto &t : kTexts)
        if (t.langID == langID)
            row = &t;
    switch (button) {
    case QMessageBox::Yes:
        return QString::fromUtf8(row->yes);
    case QMessageBox::No:
        return QString::fromUtf8(row->no);
    default:
        return QString::fromUtf8(row->cancel);
    }
}

} // namespace

int AskMsgLang(const QString &text, const QString &caption, int buttons, int langID)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::StandardButtons(buttons), MessageBoxParent());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton *button = box.button(b))
            button->setText(QuestionButtonText(b, langID));
    const int result = DialogRunner().Exec(box);
    if (result == QMessageBox::Yes || result == QMessageBox::No || result == QMessageBox::Cancel)
        return result;
    return (buttons & QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
}

void ShowMsg(const QString &text, const QString &caption)
{
    QMessageBox::information(MessageBoxParent(), caption, text, QMessageBox::Ok);
}
