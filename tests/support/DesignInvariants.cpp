#include "tests/support/DesignInvariants.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <cmath>

#include "designer/base/PropertyPanel.h"
#include "designer/data/table/FmData.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/PropertyFrame.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/SurfaceGeometry.h"
#include "designer/surface/VecRuler.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"

namespace brxtest {

namespace {

QString Describe(const TLabelItem *item)
{
    return item ? item->ClassName() + QLatin1Char(' ') + item->Name() : QStringLiteral("none");
}

QString Element(const QString &name)
{
    return QStringLiteral("<%1>[^<]*</%1>|<%1/>").arg(name);
}

bool Close(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

const TVecRuler *RulerOf(const TFmMainDesign &window, Qt::Orientation orientation)
{
    for (const TVecRuler *ruler : window.findChildren<TVecRuler *>())
        if (ruler->Orientation() == orientation)
            return ruler;
    return nullptr;
}

// Where two saved forms first differ: a little of each around it.
QString FirstDifference(const QString &before, const QString &after)
{
    qsizetype at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, before.lastIndexOf(u'<', std::max<qsizetype>(0, at - 1)) - 1);
    return QStringLiteral("before \"%1\", after \"%2\"")
        .arg(before.mid(from, 90).simplified(), after.mid(from, 90).simplified());
}

// Where the window's controls reach, each where it is placed and at least as large as it asks,
// in the window's coordinates. A client placed without a layout gives the window no size hint
// (and may itself be too small for what it holds): its controls say what it needs. What lies
// in a scroll area's viewport scrolls and is left out.
QRect ControlsExtent(const QWidget &window)
{
    QRect extent;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // A window of its own among the children (the record table window) and what it
        // holds are not this window's content.
        if (control->window() != &window || !control->isVisibleTo(&window))
            continue;
        bool scrolls = false;
        for (const QWidget *up = control->parentWidget(); up && up != &window; up = up->parentWidget())
            scrolls = scrolls || qobject_cast<const QAbstractScrollArea *>(up) != nullptr;
        if (scrolls)
            continue;
        const QSize wanted =
            control->layout() ? control->size() : control->size().expandedTo(control->minimumSizeHint());
        extent |= QRect(control->mapTo(&window, QPoint(0, 0)), wanted);
    }
    return extent;
}

} // namespace

QString BreachText(const TBreaches &breaches)
{
    QStringList lines;
    for (const TBreach &breach : breaches)
        lines << breach.kind + QStringLiteral(": ") + breach.detail;
    lines.removeDuplicates();
    return lines.join(u'\n');
}

QString SavedForm(TLabelPrint &document)
{
    // Writing the form clears the flag that says the record settings still need saving.
    const bool settingChanged = document.FSettingChanged;
    QString form = document.SaveToString();
    document.FSettingChanged = settingChanged;
    static const QRegularExpression places(Element(QStringLiteral("zoomRate")) + u'|' +
                                           Element(QStringLiteral("RecNo")) + u'|' +
                                           Element(QStringLiteral("Selected")));
    return form.remove(places);
}

QString UndoForm(TLabelPrint &document)
{
    const QString form = SavedForm(document);
    static const QRegularExpression global(QStringLiteral("<Global>.*</Global>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression items(QStringLiteral("<Items>.*</Items>|<Items/>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QStringList pageValues{QStringLiteral("PaperWidth"),   QStringLiteral("PaperHeight"), QStringLiteral("DPI"),
                           QStringLiteral("Width"),        QStringLiteral("Height"),      QStringLiteral("RowCount"),
                           QStringLiteral("ColumnCount"),  QStringLiteral("Left"),        QStringLiteral("Top"),
                           QStringLiteral("ColumnMargin"), QStringLiteral("RowMargin")};
    static const QRegularExpression page(
        pageValues.replaceInStrings(QRegularExpression(QStringLiteral("^(.*)$")), QStringLiteral("<\\1>[^<]*</\\1>"))
            .join(u'|'));
    QString result;
    for (auto it = page.globalMatch(global.match(form).captured()); it.hasNext();)
        result += it.next().captured();
    return result + items.match(form).captured();
}

// ---- views in step ---------------------------------------------------------------------

TBreaches PanelInStep(const TFmMainDesign &window)
{
    TBreaches breaches;
    const TLabelPrint *document = window.aLabelPrint();
    const TFramePanel &panel = window.PropertyPanel();
    TLabelItem *item = document ? document->CurPrintItem : nullptr;
    const QString key = item ? item->ClassName() : TPropertyPanel::PaperFrameKey();
    const TPropertyFrame *expected = panel.Frame(key);
    if (!document || !expected)
        return breaches; // a kind without a frame of its own shows none
    const TPropertyFrame *shown = panel.Current();
    if (shown != expected || shown->Document() != document || shown->BoundItem() != item) {
        breaches << TBreach{
            QStringLiteral("panel-bound-item"),
            QStringLiteral("current item %1, the panel shows %2")
                .arg(Describe(item), shown ? Describe(shown->BoundItem()) : QStringLiteral("no frame"))};
        return breaches;
    }
    const std::vector<TPropertyFrame::TEntryView> entries = shown->EntryViews();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const TPropertyFrame::TEntryView &entry = entries[row];
        if (entry.Edit->hasFocus())
            continue; // being typed in
        if (entry.Edit->text() != entry.Value)
            breaches << TBreach{
                QStringLiteral("panel-field-stale"),
                QStringLiteral("entry %1 %2of %3's frame shows \"%4\", the %5 holds \"%6\"")
                    .arg(row)
                    .arg(entry.Edit->objectName().isEmpty() ? QString() : entry.Edit->objectName() + u' ')
                    .arg(item ? Describe(item) : QStringLiteral("the label"), entry.Edit->text(),
                         item ? QStringLiteral("item") : QStringLiteral("label"), entry.Value)};
    }
    return breaches;
}

TBreaches RulersInStep(const TFmMainDesign &window)
{
    TBreaches breaches;
    const TLabelPrint *document = window.aLabelPrint();
    const TLabelDesign *surface = window.aDesigner();
    const TVecRuler *across = RulerOf(window, Qt::Horizontal);
    const TVecRuler *down = RulerOf(window, Qt::Vertical);
    if (!document || !surface || !across || !down || !(surface->Zoom() > 0))
        return breaches;

    // The marks: the current item's extent, a turned text's as it is turned.
    const TLabelItem *item = document->CurPrintItem;
    if (!item) {
        if (across->BlackAreaShown() || down->BlackAreaShown())
            breaches << TBreach{QStringLiteral("ruler-marks"), QStringLiteral("marks shown with no current item")};
    } else {
        TFixed width = item->Width(), height = item->Height();
        if (const auto *text = dynamic_cast<const TLabelText *>(item)) {
            const TTextExtent extent = TextRulerExtent(width, height, text->Escapement(), text->RightAlign());
            width = extent.horizontal;
            height = extent.vertical;
        }
        const struct {
            const TVecRuler *ruler;
            double start, length;
        } marks[] = {{across, item->Left().ToDouble(), width.ToDouble()},
                     {down, item->Top().ToDouble(), height.ToDouble()}};
        for (const auto &mark : marks) {
            if (!mark.ruler->BlackAreaShown() || !Close(mark.ruler->BlackAreaStart(), mark.start) ||
                !Close(mark.ruler->BlackAreaLength(), mark.length))
                breaches << TBreach{
                    QStringLiteral("ruler-marks"),
                    QStringLiteral("%1 ruler marks %2 +%3 (shown %4), %5 spans %6 +%7")
                        .arg(mark.ruler == across ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                        .arg(mark.ruler->BlackAreaStart())
                        .arg(mark.ruler->BlackAreaLength())
                        .arg(mark.ruler->BlackAreaShown())
                        .arg(Describe(item))
                        .arg(mark.start)
                        .arg(mark.length)};
        }
    }

    // The origin: the scroll position in millimetres at this zoom.
    const double perMm = PixelsPerMm(document->FDPI, surface->Zoom());
    const TVecScrollBox *area = window.DesignArea();
    const struct {
        const TVecRuler *ruler;
        int scroll;
        TFixed offset;
    } origins[] = {{across, area->horizontalScrollBar()->value(), document->FLeft},
                   {down, area->verticalScrollBar()->value(), document->FTop}};
    for (const auto &origin : origins) {
        const double start = origin.scroll / perMm;
        const int offset = RulerOffset(surface->Zoom(), origin.offset, document->FDPI);
        if (!Close(origin.ruler->Start(), start) || origin.ruler->Offset() != offset ||
            !Close(origin.ruler->Scale(), surface->Zoom()) || origin.ruler->DPI() != document->FDPI)
            breaches << TBreach{
                QStringLiteral("ruler-origin"),
                QStringLiteral("%1 ruler starts at %2 mm (offset %3, zoom %4, %5 dpi); scrolled %6 px "
                               "at zoom %7 and %8 dpi is %9 mm (offset %10)")
                    .arg(origin.ruler == across ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                    .arg(origin.ruler->Start())
                    .arg(origin.ruler->Offset())
                    .arg(origin.ruler->Scale())
                    .arg(origin.ruler->DPI())
                    .arg(origin.scroll)
                    .arg(surface->Zoom())
                    .arg(document->FDPI)
                    .arg(start)
                    .arg(offset)};
    }
    return breaches;
}

TBreaches GridInStep(const TFmMainDesign &window)
{
    TBreaches breaches;
    const TFmData *data = window.DataWindow();
    if (!data || !data->isVisible() || !dmBar)
        return breaches;
    const qsizetype current = dmBar->qrData.RecNo();
    const int shown = data->view1->currentIndex().isValid() ? data->view1->currentIndex().row() : -1;
    if (shown != current)
        breaches << TBreach{QStringLiteral("grid-row"), QStringLiteral("the grid's row is %1, the table's current "
                                                                       "record %2 (of %3)")
                                                            .arg(shown)
                                                            .arg(current)
                                                            .arg(dmBar->qrData.RecordCount())};
    return breaches;
}

TBreaches ViewsInStep(const TFmMainDesign &window)
{
    return PanelInStep(window) + RulersInStep(window) + GridInStep(window);
}

// ---- windows -----------------------------------------------------------------------------

TBreaches FitsItsContent(const QWidget &window)
{
    TBreaches breaches;
    QSize hint = window.sizeHint();
    const QRect controls = ControlsExtent(window);
    if (!controls.isEmpty())
        hint = hint.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1));
    if (!hint.isValid())
        return breaches;
    if (const QScreen *screen = window.screen())
        hint = hint.boundedTo(screen->availableGeometry().size());
    if (window.width() < hint.width() || window.height() < hint.height())
        breaches << TBreach{QStringLiteral("window-size"),
                            QStringLiteral("%1 \"%2\" is %3x%4, its content asks for %5x%6")
                                .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle())
                                .arg(window.width())
                                .arg(window.height())
                                .arg(hint.width())
                                .arg(hint.height())};
    return breaches;
}

TBreaches WindowsFitTheirContent()
{
    TBreaches breaches;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            breaches += FitsItsContent(*window);
    }
    return breaches;
}

// ---- one step ------------------------------------------------------------------------------

TDocumentWatch::TDocumentWatch(TFmMainDesign &window) : FWindow(window)
{
    Restart();
}

TDocumentWatch::TFileState TDocumentWatch::FileState(const QString &path)
{
    TFileState state;
    const QFileInfo info(path);
    state.exists = info.isFile();
    if (!state.exists)
        return state;
    state.modified = info.lastModified();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    return state;
}

void TDocumentWatch::Restart()
{
    TLabelPrint *document = FWindow.aLabelPrint();
    FDocument = document;
    FUndoForms.clear();
    if (!document)
        return;
    FUndoList = document->listContent;
    FUndoPos = document->listPos;
    FUndoForms.resize(std::size_t(FUndoList.size()));
    if (FUndoPos >= 0 && FUndoPos < FUndoList.size())
        FUndoForms[std::size_t(FUndoPos)] = UndoForm(*document);
}

void TDocumentWatch::Begin()
{
    TLabelPrint *document = FWindow.aLabelPrint();
    if (document != FDocument)
        Restart();
    FFileName = FWindow.FileName();
    FFile = FileState(FFileName);
    FForm = document ? SavedForm(*document) : QString();
    FModified = document && document->IsModified;
}

TBreaches TDocumentWatch::End(unsigned licence)
{
    TBreaches breaches;
    const bool written = FileState(FFileName) != FFile;
    if (written && !(licence & slSave))
        breaches << TBreach{QStringLiteral("file-written"),
                            QStringLiteral("%1 was written by a step that does not save").arg(FFileName)};
    TLabelPrint *document = FWindow.aLabelPrint();
    if (!document)
        return breaches;
    if (document != FDocument) {
        Restart();
        return breaches;
    }
    const QString form = SavedForm(*document);
    const bool changed = form != FForm;
    if (written) {
        if (document->IsModified)
            breaches << TBreach{QStringLiteral("modified-after-save"), QStringLiteral("saved and still modified")};
    } else if (changed && !document->IsModified) {
        breaches << TBreach{QStringLiteral("modified-not-set"),
                            QStringLiteral("the saved form changed and the document is not modified: %1")
                                .arg(FirstDifference(FForm, form))};
    } else if (!changed && document->IsModified != FModified) {
        breaches << TBreach{QStringLiteral("modified-without-change"),
                            QStringLiteral("the modified flag went from %1 to %2 and the saved form did not change")
                                .arg(FModified)
                                .arg(document->IsModified)};
    }
    return breaches + CheckUndo(*document);
}

TBreaches TDocumentWatch::EndAll(unsigned licence)
{
    return End(licence) + ViewsInStep(FWindow) + WindowsFitTheirContent();
}

TBreaches TDocumentWatch::CheckUndo(TLabelPrint &document)
{
    TBreaches breaches;
    const QStringList &list = document.listContent;
    const int pos = document.listPos;
    const QString form = UndoForm(document);
    if (list == FUndoList) {
        // Undo or redo walks the list: the form is the one recorded where it now stands.
        if (pos != FUndoPos && pos >= 0 && pos < int(FUndoForms.size()) && !FUndoForms[std::size_t(pos)].isEmpty() &&
            FUndoForms[std::size_t(pos)] != form)
            breaches << TBreach{
                pos < FUndoPos ? QStringLiteral("undo-restores-other") : QStringLiteral("redo-restores-other"),
                QStringLiteral("%1 to step %2 of %3 did not give back the saved form recorded there: %4")
                    .arg(pos < FUndoPos ? QStringLiteral("undo") : QStringLiteral("redo"))
                    .arg(pos)
                    .arg(list.size())
                    .arg(FirstDifference(FUndoForms[std::size_t(pos)], form))};
    } else {
        // New steps: the oldest may have been dropped to keep the list short.
        if (!FUndoList.isEmpty() && !list.isEmpty() && FUndoList.size() > 1 && list.first() != FUndoList.first() &&
            list.first() == FUndoList.at(1) && !FUndoForms.empty())
            FUndoForms.erase(FUndoForms.begin());
        FUndoForms.resize(std::size_t(list.size()));
        if (pos >= 0 && pos < list.size())
            FUndoForms[std::size_t(pos)] = form;
    }
    FUndoList = list;
    FUndoPos = pos;
    return breaches;
}

} // namespace brxtest
