// The reasons of items that cannot draw, as the surface shows them: where each was written
// (in its item or in a note beside it), and the whole reason in the tooltip and the status bar
// while the pointer is over the item or its note.
#include <QCoreApplication>
#include <QHelpEvent>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QToolTip>

#include "designer/surface/LabelDesign.h"

TShownRefusal TLabelDesign::ShownRefusal(const QRectF &item, const QString &reason) const
{
    return {item, reason, PlaceRefusalReason(item, reason, RefusalFont(font()), rect())};
}

void TLabelDesign::KeepShownRefusals(const QRect &exposed, const QList<TShownRefusal> &painted)
{
    // What this paint showed takes the place of what earlier ones showed in the same part;
    // the rest of the surface keeps its reasons.
    const auto inExposed = [&exposed](const TShownRefusal &refusal) {
        return refusal.Item.intersects(exposed) || refusal.Place.Box.intersects(exposed);
    };
    FShownRefusals.removeIf(inExposed);
    for (const TShownRefusal &refusal : painted)
        if (inExposed(refusal))
            FShownRefusals.append(refusal);
}

QString TLabelDesign::RefusalAt(QPointF pos) const
{
    // The note drawn last lies on top; a note over another item speaks for its own.
    for (auto refusal = FShownRefusals.crbegin(); refusal != FShownRefusals.crend(); ++refusal)
        if (refusal->Place.Box.contains(pos))
            return refusal->Reason;
    for (auto refusal = FShownRefusals.crbegin(); refusal != FShownRefusals.crend(); ++refusal)
        if (refusal->Item.contains(pos))
            return refusal->Reason;
    return {};
}

void TLabelDesign::ShowInStatusBar(const QString &reason)
{
    if (reason == FStatusRefusal)
        return;
    FStatusRefusal = reason;
    // The window's status bar takes it as it takes a control's status tip, on one line.
    QStatusTipEvent tip(QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    QCoreApplication::sendEvent(this, &tip);
}

bool TLabelDesign::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString reason = RefusalAt(help->pos());
        if (reason.isEmpty())
            QToolTip::hideText();
        else
            // Rich text, so that a long reason wraps.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(reason, Qt::WhiteSpaceNormal), this);
        return true;
    }
    case QEvent::Leave:
        ShowInStatusBar(QString());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
