#pragma once
// Controls that several frames build alike: flat option buttons, a row of them, the font
// list and the type-size list.
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QStringList>
#include <QToolButton>
#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;

// Flat, shown pressed while its option is in force; the click handler reads the item, not
// the toggled state.
QToolButton *FlatButton(QWidget *parent, const QIcon &icon);
// A flat button captioned with a letter in the style it stands for (QFont::setBold ...).
QToolButton *StyleButton(QWidget *parent, const QString &letter, void (QFont::*style)(bool));
QHBoxLayout *ButtonRow(std::initializer_list<QToolButton *> buttons);
// The installed fonts, editable: a font that is not installed here stays shown as the item
// names it.
QComboBox *FontNameList(QWidget *parent);
// A list's rows from a table of texts.
template <std::size_t N> QStringList TextRows(const char16_t *const (&texts)[N])
{
    QStringList rows;
    for (const char16_t *text : texts)
        rows << QString::fromUtf16(text);
    return rows;
}
// A group of "caption: control" rows; each caption label is made here and handed back.
QGroupBox *RowsGroup(QWidget *parent, std::initializer_list<std::pair<QLabel **, QWidget *>> rows);
// Captions for labels and titles for groups, as a frame's texts give them.
void SetCaptions(std::initializer_list<std::pair<QLabel *, QString>> labels);
void SetTitles(std::initializer_list<std::pair<QGroupBox *, QString>> groups);
// Rewrites the texts of the first rows of `list` (as many as both have); the chosen row stays.
void SetRowTexts(QComboBox *list, const QStringList &texts);
// The type sizes with their full texts ("一英寸 72").
QComboBox *FontSizeCombo(QWidget *parent);
// Shows the full texts, or only the points ("72") when `pointsOnly`; the chosen row stays.
void ShowFontSizeRows(QComboBox &list, bool pointsOnly);

class TLabelItem;
class TVecCurrenceEdit;

// The position and size group every item frame starts with; the frame inherits the edits
// under the names its users know them by.
struct TPositionGroup {
    TVecCurrenceEdit *txtLeft = nullptr, *txtTop = nullptr, *txtWidth = nullptr, *txtHeight = nullptr;
    QGroupBox *PositionGroup = nullptr;
    QLabel *LabelLeft = nullptr, *LabelTop = nullptr, *LabelWidth = nullptr, *LabelHeight = nullptr;
    void ApplyTexts(const QString &title, const QString &left, const QString &top, const QString &width,
                    const QString &height) const;
    void Load(const TLabelItem &item) const;
};
TPositionGroup CreatePositionGroup(QWidget *parent);

// The five pen styles as pictures of the line: solid, dash, dot, dash-dot, dash-dot-dot.
QComboBox *PenStyleCombo(QWidget *parent);
// The three shapes as pictures: rectangle, rounded rectangle, ellipse.
QComboBox *ShapeCombo(QWidget *parent);
