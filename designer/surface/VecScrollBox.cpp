#include "designer/surface/VecScrollBox.h"

#include <QScrollBar>

TVecScrollBox::TVecScrollBox(QWidget *parent) : QScrollArea(parent)
{
    // The surface's size is the zoom's business, not the layout's.
    setWidgetResizable(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TVecScrollBox::HScrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TVecScrollBox::VScrolled);
}

void TVecScrollBox::ScrollLines(int dx, int dy)
{
    if (dx)
        horizontalScrollBar()->triggerAction(dx > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                    : QAbstractSlider::SliderSingleStepSub);
    if (dy)
        verticalScrollBar()->triggerAction(dy > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                  : QAbstractSlider::SliderSingleStepSub);
}
