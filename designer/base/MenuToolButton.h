#pragma once
// A tool button that opens its menu at once. The style draws the menu's arrow over the
// button's right edge without asking for room for it, so a caption ends under the arrow;
// this button asks for that room.
#include <QStyle>
#include <QToolButton>

class TMenuToolButton : public QToolButton {
public:
    explicit TMenuToolButton(QWidget *parent = nullptr) : QToolButton(parent) { setPopupMode(InstantPopup); }

    QSize sizeHint() const override { return WithArrow(QToolButton::sizeHint()); }
    QSize minimumSizeHint() const override { return WithArrow(QToolButton::minimumSizeHint()); }

private:
    QSize WithArrow(QSize size) const
    {
        size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
        return size;
    }
};
