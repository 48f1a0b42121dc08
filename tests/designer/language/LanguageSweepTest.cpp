// Every window of the program, each opened the way the program opens it, in English,
// Portuguese and Korean: no caption, title, list row, header, menu entry or tip shows a Chinese
// character. The property frames are read whether shown or not, so every frame is swept with
// the main window.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include "tests/designer/fit/WindowOpeners.h"

using namespace brxtest;

namespace {

bool HasChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// Texts that are Chinese in every language: the Traditional Chinese command names its
// language in that language.
bool Exempt(const QString &text)
{
    return text == QStringLiteral("繁體中文");
}

// Every text of `window` a user reads, each with where it stands.
QStringList ShownTexts(QWidget &window)
{
    QStringList texts;
    const auto add = [&texts](const QObject *where, const QString &text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1 %2: %3")
                         .arg(QLatin1String(where->metaObject()->className()), where->objectName(), text);
    };
    add(&window, window.windowTitle());
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets << &window;
    for (QWidget *w : widgets) {
        add(w, w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, group->title());
        else if (auto *dock = qobject_cast<QDockWidget *>(w))
            add(w, dock->windowTitle());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(w, edit->placeholderText());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w); memo && memo->isReadOnly())
            add(w, memo->toPlainText());
        else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        } else if (auto *list = qobject_cast<QComboBox *>(w); list && !qobject_cast<QFontComboBox *>(w)) {
            // Font names are the fonts installed, not texts of ours.
            if (!list->objectName().contains(QStringLiteral("FontName"), Qt::CaseInsensitive))
                for (int i = 0; i < list->count(); ++i)
                    add(w, list->itemText(i));
        } else if (auto *view = qobject_cast<QTableView *>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(w, view->model()->headerData(c, Qt::Horizontal).toString());
        }
        for (QAction *action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
            if (QMenu *menu = action->menu())
                add(menu, menu->title());
        }
    }
    return texts;
}

QStringList ChineseTexts(QWidget &window)
{
    QStringList found;
    for (const QString &text : ShownTexts(window)) {
        const QString shown = text.section(QStringLiteral(": "), 1);
        if (HasChinese(shown) && !Exempt(shown))
            found << text;
    }
    return found;
}

} // namespace

TEST(LanguageSweep, NoWindowShowsChineseInAnotherLanguage)
{
    for (const char *language : {"ENGLISH", "PORTUGAL", "KOREAN"}) {
        TWindowBench bench(QStringLiteral("sweep-") + QLatin1String(language), QLatin1String(language));
        QStringList found;
        for (const TWindowOpener &opener : WindowOpeners())
            for (const QString &text : bench.Visit(opener, ChineseTexts))
                found << opener.id + QStringLiteral(" | ") + text;
        // The tray's menu, which has no window of its own.
        for (QAction *action : bench.Window().TrayMenu->actions())
            if (HasChinese(action->text()))
                found << QStringLiteral("tray menu | ") + action->text();
        EXPECT_TRUE(found.isEmpty()) << language << ":\n" << found.join(u'\n').toStdString();
    }
}
