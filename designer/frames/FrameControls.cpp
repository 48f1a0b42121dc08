#include "designer/frames/FrameControls.h"

#include <QFontDatabase>

#include "designer/frames/FontSizeList.h"

QToolButton *FlatButton(QWidget *parent, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QToolButton *StyleButton(QWidget *parent, const QString &letter, void (QFont::*style)(bool))
{
    auto *button = FlatButton(parent, QIcon());
    button->setText(letter);
    QFont font = button->font();
    (font.*style)(true);
    button->setFont(font);
    return button;
}

QHBoxLayout *ButtonRow(std::initializer_list<QToolButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    for (QToolButton *button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

QComboBox *FontNameList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(12);
    list->addItems(QFontDatabase::families());
    return list;
}

QComboBox *FontSizeCombo(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    for (int row = 0; row < kFontSizeRowCount; ++row)
        list->addItem(FontSizeRowText(row));
    return list;
}

void ShowFontSizeRows(QComboBox &list, bool pointsOnly)
{
    for (int row = 0; row < kFontSizeRowCount && row < list.count(); ++row)
        list.setItemText(row, pointsOnly ? QString::fromLatin1(FontSizeRow(row).Points) : FontSizeRowText(row));
}
