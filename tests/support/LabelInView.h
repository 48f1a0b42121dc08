// Whether the design area shows the label the user asked to see: after a fit the whole label
// lies inside the view; after New or Open at least its top-left corner does, and as much of
// the label as the view holds. Each check returns its breaches (kind "label out of view"),
// empty when the view is right; the window tests check them after the steps that ask for
// them. Needs Qt Widgets and the main window.
#pragma once

#include <QRect>
#include <QScrollBar>

#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/SurfaceGeometry.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "tests/support/DesignInvariants.h"

namespace brxtest {

// The label in the view's pixels (the pixels that cover it), and the view.
struct TLabelView {
    QRect label;
    QRect view;
    QPoint scroll;
};

inline TLabelView LabelAndView(const TFmMainDesign &window)
{
    const TLabelPrint &d = *window.aLabelPrint();
    const TLabelDesign &surface = *window.aDesigner();
    const QRect inSurface = LabelPixels(d.FLeft, d.FTop, d.FWidth, d.FHeight, PixelsPerMm(d.FDPI, surface.Zoom()));
    // The scroll area moves the surface inside its view by the scroll position.
    const TVecScrollBox &box = *window.DesignArea();
    return {inSurface.translated(surface.pos()), box.viewport()->rect(),
            QPoint(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value())};
}

inline QString Described(const TLabelView &v)
{
    return QStringLiteral("label at %1,%2 %3x%4 px in a view of %5x%6 (scrolled to %7,%8)")
        .arg(v.label.x())
        .arg(v.label.y())
        .arg(v.label.width())
        .arg(v.label.height())
        .arg(v.view.width())
        .arg(v.view.height())
        .arg(v.scroll.x())
        .arg(v.scroll.y());
}

// After a fit: the whole label in the view.
inline TBreaches WholeLabelInView(const TFmMainDesign &window)
{
    const TLabelView v = LabelAndView(window);
    if (v.view.contains(v.label))
        return {};
    return {{QStringLiteral("label out of view"), QStringLiteral("not whole after a fit: ") + Described(v)}};
}

// After New or Open: the label from its top-left corner, as much of it as the view holds.
inline TBreaches LabelCornerInView(const TFmMainDesign &window)
{
    const TLabelView v = LabelAndView(window);
    const QSize shown = v.label.size().boundedTo(v.view.size());
    if (v.view.contains(QRect(v.label.topLeft(), shown)))
        return {};
    return {{QStringLiteral("label out of view"), QStringLiteral("not shown from its corner: ") + Described(v)}};
}

} // namespace brxtest
