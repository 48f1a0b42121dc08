#include "designer/surface/VecScrollBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

TVecScrollBox::TVecScrollBox(QWidget *parent) : QScrollArea(parent)
{
    // A widget keeps the size it is given (the preview's page), unless it is given an extent.
    setWidgetResizable(false);
    // The thumb darker than its track. The platform's default style draws it the other way
    // round, a near-white thumb on a grey track: with the label fitted to the view, the thumb
    // fills almost the whole bar and the grey rest of the track, at the far end, reads as the
    // thumb, as if the view were at the other end of the label.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setStyleSheet(QStringLiteral("QScrollBar { background: #eef1f3; }"
                                          "QScrollBar::handle { background: #a3b1b9; border-radius: 3px;"
                                          " min-width: 24px; min-height: 24px; margin: 2px; }"
                                          "QScrollBar::handle:hover { background: #8c9da7; }"
                                          "QScrollBar::handle:pressed { background: #768a95; }"));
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

void TVecScrollBox::SetExtent(QSize extent)
{
    QWidget *scrolled = widget();
    if (!scrolled)
        return;
    // The scroll area's own sizing does the rest: it gives a resizable widget the visible
    // area, never less than the widget's minimum, and works out which bars that needs
    // (a bar taking room from the other direction included) on every resize of either.
    setWidgetResizable(true);
    scrolled->setMinimumSize(extent.expandedTo(QSize(0, 0)).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
    // Now, not at the next layout pass: whoever follows the same change reads the bars.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &relayout);
}
