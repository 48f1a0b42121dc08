// Whether a window and everything written in it fit: the window is at least its content's size
// hint and no larger than the screen's work area, and at least as wide as its title needs in a
// window manager's title bar; no caption, label, button, check box, group title, column
// header, tab, list entry or entry text is wider than the space it is drawn in; a numeric entry
// has room for the widest value it must hold, whatever it shows now; what a scrolling panel
// holds (the docked property frames) is no wider than the panel shows; no toolbar command
// hides behind the overflow button. Each check returns what does not fit, one line per thing,
// so a table of windows can say what failed where. Needs Qt Widgets.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDockWidget>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace brxtest {

inline QString Shown(const QString &text)
{
    QString one = text;
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return one.left(40);
}

inline QString Named(const QWidget &widget)
{
    return QString::fromLatin1(widget.metaObject()->className()) +
           (widget.objectName().isEmpty() ? QString() : QLatin1Char(' ') + widget.objectName());
}

// The widest value a numeric entry must hold, empty for other entries: a length of the
// document (up to ten metres either way, with four decimals), a whole number of five digits
// (a resolution, a count, a code page), or what the entry says it holds when that is wider.
inline QString WidestValueOf(const QLineEdit &edit)
{
    QString widest;
    if (edit.inherits("TVecCurrenceEdit"))
        widest = QStringLiteral("-9999.9999");
    else if (edit.inherits("TVecIntegerEdit"))
        widest = QStringLiteral("99999");
    const QString declared = edit.property("widestValue").toString();
    if (edit.fontMetrics().horizontalAdvance(declared) > edit.fontMetrics().horizontalAdvance(widest))
        widest = declared;
    return widest;
}

// The width an entry draws its text in: inside its frame and text margins, less the two
// pixels QLineEdit keeps on either side of the text.
inline int EntryTextRoom(const QLineEdit &edit)
{
    if (qobject_cast<QAbstractSpinBox *>(edit.parentWidget()))
        return edit.width();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// Texts of the widget's visible descendants that are cut by the space they are drawn in.
inline QStringList CaptionsThatDoNotFit(QWidget &widget)
{
    QStringList problems;
    const auto visible = [&widget](const QWidget *w) { return w->isVisibleTo(&widget) && w->width() > 0; };
    const auto report = [&problems](const QString &what, const QString &text, int need, int room) {
        problems << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(what, Shown(text)).arg(need).arg(room);
    };
    for (QLabel *label : widget.findChildren<QLabel *>()) {
        // A picture, or a text that wraps, is not cut sideways.
        if (!visible(label) || label->text().isEmpty() || label->wordWrap())
            continue;
        if (label->width() < label->sizeHint().width())
            report(QStringLiteral("label"), label->text(), label->sizeHint().width(), label->width());
    }
    for (QAbstractButton *button : widget.findChildren<QAbstractButton *>()) {
        if (!visible(button) || button->text().isEmpty() || qobject_cast<QToolBar *>(button->parentWidget()))
            continue;
        // A push button's hint has a least width of its own; its caption needs only the text,
        // the icon, the menu arrow and the bevel.
        int need = button->sizeHint().width();
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.features = push->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            QSize text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
            if (!push->icon().isNull())
                text.rwidth() += push->iconSize().width() + 4;
            // An empty caption in the option keeps the style's least width out of the sum.
            need = push->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, push).width();
            if (push->menu())
                need += push->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
        }
        // A tool button that opens its menu at once draws the menu's arrow over its right edge.
        if (auto *tool = qobject_cast<QToolButton *>(button);
            tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup)
            need += tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, tool);
        if (button->width() < need)
            report(QStringLiteral("button"), button->text(), need, button->width());
    }
    for (QGroupBox *group : widget.findChildren<QGroupBox *>()) {
        if (!visible(group) || group->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (group->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const int need = group->fontMetrics().horizontalAdvance(group->title());
        if (label.right() >= group->width() || label.width() < need)
            report(QStringLiteral("group title"), group->title(), label.left() + need, group->width());
    }
    for (QHeaderView *header : widget.findChildren<QHeaderView *>()) {
        if (!visible(header) || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            const int need = header->fontMetrics().horizontalAdvance(text) + margin;
            if (!text.isEmpty() && header->sectionSize(i) < need)
                report(QStringLiteral("column header"), text, need, header->sectionSize(i));
        }
    }
    for (QTabBar *bar : widget.findChildren<QTabBar *>()) {
        if (!visible(bar))
            continue;
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const int need = bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + space;
            if (tab.width() < need || tab.right() >= bar->width())
                report(QStringLiteral("tab"), bar->tabText(i), need, std::min(tab.width(), bar->width() - tab.left()));
        }
    }
    for (QListView *list : widget.findChildren<QListView *>()) {
        if (!visible(list) || list->viewMode() != QListView::ListMode || !list->model())
            continue;
        const int rows = std::min(list->model()->rowCount(list->rootIndex()), 200);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = list->model()->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data().toString();
            const int textLeft = list->visualRect(index).left() +
                                 (index.data(Qt::DecorationRole).isValid() ? list->iconSize().width() + 8 : 4);
            const int need = textLeft + list->fontMetrics().horizontalAdvance(text) + 4;
            if (!text.isEmpty() && need > list->viewport()->width())
                report(QStringLiteral("list entry"), text, need, list->viewport()->width());
        }
    }
    // The text in an entry: a number cut at its edge reads as another number, so a numeric
    // entry must have room for the widest value it holds, and a read-only one (a path chosen in
    // a file dialog) for what it shows; a text entry that the user types in may scroll once it
    // has its natural width.
    for (QLineEdit *edit : widget.findChildren<QLineEdit *>()) {
        if (!visible(edit) || edit->echoMode() != QLineEdit::Normal)
            continue;
        const QString widest = WidestValueOf(*edit);
        const QString text =
            edit->fontMetrics().horizontalAdvance(widest) > edit->fontMetrics().horizontalAdvance(edit->text())
                ? widest
                : edit->text();
        if (text.isEmpty())
            continue;
        const int room = EntryTextRoom(*edit);
        const int need = edit->fontMetrics().horizontalAdvance(text) + 1; // and the caret
        const bool whole = !widest.isEmpty() || edit->isReadOnly();
        if (need > room && (whole || edit->width() < edit->sizeHint().width()))
            report(QStringLiteral("entry"), text, need, room);
    }
    return problems;
}

// What a docked panel holds (the property frames) is no wider than the panel shows it: a frame
// laid out wider than the dock loses its right side behind a sideways scroll bar. The design
// area scrolls its label both ways on purpose and is no such panel.
inline QStringList ContentWiderThanItsPanel(QWidget &widget)
{
    QStringList problems;
    for (QScrollArea *area : widget.findChildren<QScrollArea *>()) {
        QWidget *content = area->widget();
        if (!area->widgetResizable() || !content || !area->isVisibleTo(&widget) || area->width() <= 0)
            continue;
        const QDockWidget *dock = nullptr;
        for (QWidget *up = area->parentWidget(); up && !dock; up = up->parentWidget())
            dock = qobject_cast<QDockWidget *>(up);
        if (!dock)
            continue;
        const int need = std::max(content->width(), content->minimumSizeHint().width());
        const int room = area->viewport()->width();
        if (need > room)
            problems << QStringLiteral("docked panel \"%1\": content needs %2 px, shows %3 px")
                            .arg(Shown(dock->windowTitle()))
                            .arg(need)
                            .arg(room);
    }
    return problems;
}

// Captions that do not fit are cut by the layout: every caption of `widget` has its room.
inline void ExpectEveryCaptionFits(QWidget &widget, const std::string &where)
{
    const QStringList problems = CaptionsThatDoNotFit(widget);
    EXPECT_TRUE(problems.isEmpty()) << where << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
}

// The window against its content and its screen.
inline QStringList WindowSizeProblems(QWidget &window)
{
    QStringList problems;
    // A window whose content is not laid out in it has no hint of its own: take its laid-out
    // child's, with the window's border around it.
    QSize hint = window.sizeHint().expandedTo(window.minimumSizeHint());
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!window.layout() && child->layout() && child->isVisibleTo(&window))
            hint = hint.expandedTo(child->sizeHint() + window.size() - child->size());
    const QRect work = window.screen() ? window.screen()->availableGeometry() : QRect();
    // Content larger than the screen can have no more than the work area.
    if (work.isValid())
        hint = hint.boundedTo(work.size() - (window.frameGeometry().size() - window.size()));
    if (window.width() < hint.width() || window.height() < hint.height())
        problems << QStringLiteral("window %1x%2 is smaller than its content's %3x%4")
                        .arg(window.width())
                        .arg(window.height())
                        .arg(hint.width())
                        .arg(hint.height());
    if (work.isValid() &&
        (window.frameGeometry().width() > work.width() || window.frameGeometry().height() > work.height()))
        problems << QStringLiteral("window %1x%2 is larger than the work area %3x%4")
                        .arg(window.frameGeometry().width())
                        .arg(window.frameGeometry().height())
                        .arg(work.width())
                        .arg(work.height());
    return problems;
}

// A window framed by the window manager is at least as wide as its title needs there: the
// title in bold at the interface's size, beside the bar's icon and its three buttons (openbox's
// default bar) and the padding between them. A window that draws its own caption bar is left
// to its captions.
inline QStringList TitleProblems(QWidget &window)
{
    if (!window.isWindow() || window.windowTitle().isEmpty() || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setPointSizeF(std::max(font.pointSizeF(), QApplication::font().pointSizeF()));
    font.setBold(true);
    const QFontMetrics metrics(font);
    constexpr int kIconAndButtons = 4;
    const int button = metrics.height() + 4;
    const int need = metrics.horizontalAdvance(window.windowTitle()) + kIconAndButtons * button + 2 * button;
    if (window.frameGeometry().width() >= need)
        return {};
    return {QStringLiteral("title \"%1\" needs %2 px, the window is %3 px")
                .arg(Shown(window.windowTitle()))
                .arg(need)
                .arg(window.frameGeometry().width())};
}

// Toolbar commands pushed behind the overflow (») button.
inline QStringList ToolbarCommandsHidden(QMainWindow &main)
{
    QStringList problems;
    for (QToolBar *bar : main.findChildren<QToolBar *>()) {
        if (!bar->isVisibleTo(&main))
            continue;
        for (QAction *action : bar->actions()) {
            QWidget *button = bar->widgetForAction(action);
            if (action->isVisible() && !action->isSeparator() && button && !button->isVisibleTo(bar))
                problems << QStringLiteral("toolbar %1: \"%2\" behind the overflow button")
                                .arg(bar->objectName(), Shown(action->text()));
        }
    }
    return problems;
}

// Everything in the window, with each tab page of each tab widget brought to the front in
// turn (a page behind another is laid out only when it shows).
template <class TWait> QStringList EverythingThatDoesNotFit(QWidget &window, TWait settle)
{
    QStringList problems = WindowSizeProblems(window);
    problems << TitleProblems(window) << CaptionsThatDoNotFit(window) << ContentWiderThanItsPanel(window);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown)
                continue;
            tabs->setCurrentIndex(i);
            settle();
            for (const QString &problem : CaptionsThatDoNotFit(*tabs->widget(i)))
                problems << QStringLiteral("[%1] ").arg(Shown(tabs->tabText(i))) + problem;
        }
        tabs->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace brxtest
