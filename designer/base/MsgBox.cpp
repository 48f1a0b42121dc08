#include "designer/base/MsgBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

#include "designer/base/DialogRunner.h"
#include "designer/base/FirstField.h"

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

namespace {

QPointer<QWidget> &LastActiveWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void NoteActiveWindow(QWidget &window)
{
    LastActiveWindow() = &window;
}

QWidget *MessageBoxParent()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *waiting = QApplication::activeModalWidget())
        return waiting;
    if (QWidget *last = LastActiveWindow(); last && last->isVisible() && !last->isMinimized())
        return last;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && !window->isMinimized())
            return window;
    }
    return nullptr;
}

int TitleBarWidth(const QString &title)
{
    // Window managers draw titles in bold, at about the size of the interface's text.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setPointSizeF(std::max(font.pointSizeF(), QApplication::font().pointSizeF()));
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A bar is about a line and a half high, and its icon and buttons (window menu, minimise,
    // maximise, close) about as wide each; one more of them for the padding between.
    constexpr int kBarPlaces = 5;
    const int place = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(title) + kBarPlaces * place;
}

QString ShownTitle(const QWidget &window)
{
    const QString title = window.windowTitle();
    const QString name = QCoreApplication::applicationName();
    const QString display = QGuiApplication::applicationDisplayName();
    // Qt gives the window system the display name after the title when the program set one
    // of its own, and the program's name in place of an empty title.
    if (display != name && !title.endsWith(display))
        return title.isEmpty() ? display : title + QStringLiteral(" \u2014 ") + display;
    return title.isEmpty() ? name : title;
}

void FitTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = TitleBarWidth(ShownTitle(box)) - margins.left() - margins.right();
    // A row of its own under everything: QMessageBox sizes itself to its layout's least width
    // when it shows.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  std::max(grid->columnCount(), 1));
}

namespace {

// A box as wide as its title, showing where its focus is from the start, run through the
// runner so that tests see the box instead of waiting on it.
int RunBox(QMessageBox &box)
{
    FitTitle(box);
    ShowFocusFromTheStart(box);
    return DialogRunner().Exec(box);
}

} // namespace

void ShowMsgLang(const QString &text, const QString &caption, int langID)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, MessageBoxParent());
    QPushButton *ok = box.addButton(OkButtonText(langID), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    RunBox(box);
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
    const int result = RunBox(box);
    if (result == QMessageBox::Yes || result == QMessageBox::No || result == QMessageBox::Cancel)
        return result;
    return (buttons & QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
}

void ShowMsg(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, MessageBoxParent());
    RunBox(box);
}
