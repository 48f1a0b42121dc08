#include "designer/main/MainPropertyPanel.h"

#include <QDockWidget>
#include <QStackedWidget>

TMainPropertyPanel::TMainPropertyPanel(QDockWidget &dock) : FDock(dock), FStack(new QStackedWidget(&dock))
{
    FDock.setWidget(FStack);
}

void TMainPropertyPanel::RegisterFrame(const QString &frameKey, QWidget *frame, TBinder bind)
{
    FStack->addWidget(frame);
    FFrames.insert(frameKey, TEntry{frame, std::move(bind)});
}

void TMainPropertyPanel::ShowFrame(const QString &frameKey, TLabelPrint &document, TLabelItem *item,
                                   const QString &caption)
{
    FDock.setWindowTitle(caption);
    FCurrentKey = frameKey;
    const auto found = FFrames.constFind(frameKey);
    if (found == FFrames.constEnd())
        return;
    if (found->bind)
        found->bind(document, item);
    FStack->setCurrentWidget(found->frame);
}

QWidget *TMainPropertyPanel::CurrentFrame() const
{
    const auto found = FFrames.constFind(FCurrentKey);
    return found == FFrames.constEnd() ? nullptr : found->frame;
}
