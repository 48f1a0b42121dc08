/*
 * Builds the small controls the property frames share, and fills or captions them: flat toggle
 * buttons, font name and size lists, the position group, label-and-control groups, and lists of
 * drawn pictures. Each factory gives its widgets the parent passed in and returns bare pointers,
 * so Qt's parent ownership frees them. A TPositionGroup copy only carries pointers to widgets
 * owned by its group box.
 */
#include "designer/frames/FrameControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "designer/base/NumericEdits.h"
#include "designer/frames/FrameValues.h"
#include "engine/document/LabelItem.h"

#include "designer/frames/FontSizeList.h"

// The button is checkable, so it can show the on state that LoadFontControls sets. It takes tab
// focus only, so a click does not move focus onto it.
QToolButton *FlatButton(QWidget *parent, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The letter is shown in its own style, for example "B" in bold through &QFont::setBold.
QToolButton *StyleButton(QWidget *parent, const QString &letter, void (QFont::*style)(bool))
{
    auto *button = FlatButton(parent, QIcon());
    button->setText(letter);
    QFont font = button->font();
    (font.*style)(true);
    button->setFont(font);
    return button;
}

// Packs the buttons 2 pixels apart at the left, with the stretch taking the rest of the width.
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
    // NoInsert keeps a typed name out of the list of installed families.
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

// With pointsOnly the rows show just the points ("72"), otherwise name and points; rows past the
// shorter of list and table are left alone.
void ShowFontSizeRows(QComboBox &list, bool pointsOnly)
{
    for (int row = 0; row < kFontSizeRowCount && row < list.count(); ++row)
        list.setItemText(row, pointsOnly ? QString::fromLatin1(FontSizeRow(row).Points) : FontSizeRowText(row));
}

void TPositionGroup::ApplyTexts(const QString &title, const QString &left, const QString &top, const QString &width,
                                const QString &height) const
{
    PositionGroup->setTitle(title);
    LabelLeft->setText(left);
    LabelTop->setText(top);
    LabelWidth->setText(width);
    LabelHeight->setText(height);
}

void TPositionGroup::Load(const TLabelItem &item) const
{
    txtLeft->setText(ShowLength(item.Left()));
    txtTop->setText(ShowLength(item.Top()));
    txtWidth->setText(ShowLength(item.Width()));
    txtHeight->setText(ShowLength(item.Height()));
}

// Each pair is a label slot that the function fills and a control that it moves into the group.
// Each pair takes one row in the given order, with the label in column 0 and the control in column
// 1.
QGroupBox *RowsGroup(QWidget *parent, std::initializer_list<std::pair<QLabel **, QWidget *>> rows)
{
    auto *group = new QGroupBox(parent);
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (const auto &[label, control] : rows) {
        *label = new QLabel(group);
        control->setParent(group);
        grid->addWidget(*label, row, 0);
        grid->addWidget(control, row++, 1);
    }
    return group;
}

void SetCaptions(std::initializer_list<std::pair<QLabel *, QString>> labels)
{
    for (const auto &[label, caption] : labels)
        label->setText(caption);
}

void SetTitles(std::initializer_list<std::pair<QGroupBox *, QString>> groups)
{
    for (const auto &[group, title] : groups)
        group->setTitle(title);
}

void SetRowTexts(QComboBox *list, const QStringList &texts)
{
    // Stops at the shorter of list and texts, so extra texts are dropped and extra rows keep their
    // old text.
    for (int row = 0; row < list->count() && row < texts.size(); ++row)
        list->setItemText(row, texts[row]);
}

TPositionGroup CreatePositionGroup(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    TPositionGroup g;
    g.PositionGroup = group;
    for (TVecCurrenceEdit **edit : {&g.txtLeft, &g.txtTop, &g.txtWidth, &g.txtHeight})
        *edit = new TVecCurrenceEdit(group);
    for (QLabel **label : {&g.LabelLeft, &g.LabelTop, &g.LabelWidth, &g.LabelHeight})
        *label = new QLabel(group);
    // Left and top share row 0, width and height share row 1, and each label comes before its
    // edit.
    auto *layout = new QGridLayout(group);
    layout->addWidget(g.LabelLeft, 0, 0);
    layout->addWidget(g.txtLeft, 0, 1);
    layout->addWidget(g.LabelTop, 0, 2);
    layout->addWidget(g.txtTop, 0, 3);
    layout->addWidget(g.LabelWidth, 1, 0);
    layout->addWidget(g.txtWidth, 1, 1);
    layout->addWidget(g.LabelHeight, 1, 2);
    layout->addWidget(g.txtHeight, 1, 3);
    return g;
}

namespace {

// Every picture row is 96 by 16 pixels, which is also the list's icon size.
constexpr QSize kPictureSize(96, 16);

// A picture drawn in the palette's text colour on a transparent ground.
template <typename Draw> QIcon Picture(Draw draw)
{
    QPixmap pixmap(kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ink is the palette's text colour at the moment of drawing, so the pictures match the
    // colour scheme then in use.
    draw(painter, QApplication::palette().color(QPalette::Text));
    return QIcon(pixmap);
}

QComboBox *PictureCombo(QWidget *parent, const std::vector<QIcon> &pictures)
{
    auto *list = new QComboBox(parent);
    list->setIconSize(kPictureSize);
    // Rows carry no text, so they are told apart only by index, in the order the pictures were
    // given.
    for (const QIcon &picture : pictures)
        list->addItem(picture, QString());
    return list;
}

} // namespace

QComboBox *PenStyleCombo(QWidget *parent)
{
    std::vector<QIcon> pictures;
    for (Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine}) {
        pictures.push_back(Picture([style](QPainter &painter, const QColor &ink) {
            painter.setPen(QPen(ink, 2, style, Qt::FlatCap));
            // Draws a 2-pixel line from x 4 to 92 across the middle (y 8); flat caps make the
            // dashes end exactly where drawn.
            painter.drawLine(4, kPictureSize.height() / 2, kPictureSize.width() - 4, kPictureSize.height() / 2);
        }));
    }
    return PictureCombo(parent, pictures);
}

QComboBox *ShapeCombo(QWidget *parent)
{
    // The box runs from x 30 to 66 and from y 2 to 14, so it is centred at (48, 8) in the 96 by 16
    // picture.
    const QRectF box(30, 2, 36, 12);
    // Rows 0, 1 and 2 are the rectangle, the rounded rectangle and the ellipse.
    return PictureCombo(parent, {Picture([box](QPainter &p, const QColor &ink) {
                                     p.setPen(QPen(ink, 1.5));
                                     p.drawRect(box);
                                 }),
                                 Picture([box](QPainter &p, const QColor &ink) {
                                     p.setPen(QPen(ink, 1.5));
                                     p.drawRoundedRect(box, 4, 4);
                                 }),
                                 Picture([box](QPainter &p, const QColor &ink) {
                                     p.setPen(QPen(ink, 1.5));
                                     p.drawEllipse(box);
                                 })});
}
