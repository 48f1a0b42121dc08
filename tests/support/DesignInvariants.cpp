#include "tests/support/DesignInvariants.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <cmath>
#include <optional>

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
#include "engine/foundation/XmlNode.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"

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

// An entry's text means the value shown: the same text, or the same number however written
// ("12.5" for "12.50").
bool SameValue(const QString &typed, const QString &shown)
{
    if (typed == shown)
        return true;
    bool typedNumber = false, shownNumber = false;
    const double a = QLocale::c().toDouble(typed.trimmed(), &typedNumber);
    const double b = QLocale::c().toDouble(shown.trimmed(), &shownNumber);
    return typedNumber && shownNumber && Close(a, b);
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
    // Named by the element the difference is in; shown from that element's start, or from a
    // little before the difference in a long one.
    const qsizetype element = before.lastIndexOf(u'<', std::max<qsizetype>(0, at - 1));
    static const QRegularExpression tag(QStringLiteral("^</?([A-Za-z0-9_]+)"));
    const QString name = element >= 0 ? tag.match(before.mid(element, 64)).captured(1) : QString();
    const qsizetype from = std::max<qsizetype>({0, element - 1, at - 60});
    return QStringLiteral("in <%1>: before \"%2\", after \"%3\"")
        .arg(name, before.mid(from, 90).simplified(), after.mid(from, 90).simplified());
}

// The least size a layout gives a control: its minimum size hint, but in a direction where the
// program set a minimum or fixed size of its own, that size (a "..." button fixed narrower
// than the style's least push-button width), as Qt's layouts take it.
QSize LeastSize(const QWidget &control)
{
    QSize least = control.minimumSizeHint();
    if (control.minimumWidth() > 0)
        least.setWidth(control.minimumWidth());
    if (control.minimumHeight() > 0)
        least.setHeight(control.minimumHeight());
    return least.boundedTo(control.maximumSize());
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
        const QSize wanted = control->layout() ? control->size() : control->size().expandedTo(LeastSize(*control));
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

namespace {

// The label file's text of the document, as a save writes it. Writing it clears the flag that
// says the record settings still need saving: it is put back, so looking at the document
// changes nothing in it.
QString FileText(TLabelPrint &document)
{
    const bool settingChanged = document.FSettingChanged;
    QString text = document.SaveToString();
    document.FSettingChanged = settingChanged;
    return text;
}

} // namespace

QString SavedForm(TLabelPrint &document)
{
    QString form = FileText(document);
    static const QRegularExpression places(
        Element(QStringLiteral("zoomRate")) + u'|' + Element(QStringLiteral("RecNo")) + u'|' +
        Element(QStringLiteral("Selected")) + u'|' + Element(QStringLiteral("dataLastModiDate1")));
    return form.remove(places);
}

QString UndoForm(TLabelPrint &document)
{
    static const QRegularExpression rows(QStringLiteral("<Table1>.*</Table1>|<Table1/>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return SavedForm(document).remove(rows);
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
        if (entry.Edit->hasFocus()) {
            // Being typed in, or refused and kept for mending: the text is the user's.
            if (entry.Edit->isModified() || SameValue(entry.Edit->text(), entry.Value))
                continue;
            breaches << TBreach{
                QStringLiteral("entry-not-taken"),
                QStringLiteral("entry %1 %2of %3's frame, committed, shows \"%4\"; the %5 took \"%6\"")
                    .arg(row)
                    .arg(entry.Edit->objectName().isEmpty() ? QString() : entry.Edit->objectName() + u' ')
                    .arg(item ? Describe(item) : QStringLiteral("the label"), entry.Edit->text(),
                         item ? QStringLiteral("item") : QStringLiteral("label"), entry.Value)};
            continue;
        }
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
    const QItemSelectionModel *selection = data->view1->selectionModel();
    if (current >= 0 && current < data->view1->model()->rowCount() && selection &&
        !selection->isRowSelected(int(current), QModelIndex()))
        breaches << TBreach{QStringLiteral("grid-highlight"),
                            QStringLiteral("record %1 (of %2) is current and its row is not highlighted")
                                .arg(current)
                                .arg(dmBar->qrData.RecordCount())};
    return breaches;
}

TBreaches DataSettingsInStep(const TFmMainDesign &window)
{
    TBreaches breaches;
    const TFmData *data = window.DataWindow();
    const TLabelPrint *document = window.aLabelPrint();
    if (!data || !data->isVisible() || !document)
        return breaches;
    const struct {
        const char *name;
        bool shown, held;
    } boxes[] = {
        {"print from the current record", data->rbPrintPosCur->isChecked(), document->FDataPrintPos1 == 1},
        {"move on by one", data->rbMoveStep1->isChecked(), document->FDataMoveStep1 == 1},
        {"print once", data->cbPrintOnce1->isChecked(), document->FDataPrintOnce1 != 0},
        {"automatic import", data->Check_AutoImport1->isChecked(), document->FdataAutoImport1},
        {"skip the first line", data->Check_IgnoreFirstLine1->isChecked(), document->FdataIgnoreFirsLine1},
    };
    for (const auto &box : boxes)
        if (box.shown != box.held)
            breaches << TBreach{QStringLiteral("data-box-stale"),
                                QStringLiteral("the record window's \"%1\" shows %2, the document holds %3")
                                    .arg(QLatin1String(box.name))
                                    .arg(box.shown)
                                    .arg(box.held)};
    const QLineEdit *file = data->Edit_ImportFileName1;
    if (!(file->hasFocus() && file->isModified()) && file->text().trimmed() != document->FdataImportFile1)
        breaches << TBreach{QStringLiteral("data-box-stale"),
                            QStringLiteral("the record window's import file shows \"%1\", the document holds \"%2\"")
                                .arg(file->text(), document->FdataImportFile1)};
    return breaches;
}

TBreaches SurfaceCoversLabel(const TFmMainDesign &window)
{
    TBreaches breaches;
    const TLabelPrint *document = window.aLabelPrint();
    const TLabelDesign *surface = window.aDesigner();
    if (!document || !surface || !(surface->Zoom() > 0))
        return breaches;
    // The label's far edges in surface pixels; a pixel of rounding is no fault. The design
    // area scrolls over the surface (its scroll bars follow the surface's size while shown).
    const double perMm = PixelsPerMm(document->FDPI, surface->Zoom());
    const double right = (document->FLeft + document->FWidth).ToDouble() * perMm - 1;
    const double bottom = (document->FTop + document->FHeight).ToDouble() * perMm - 1;
    if (surface->width() < right || surface->height() < bottom)
        breaches << TBreach{QStringLiteral("surface-short"),
                            QStringLiteral("the surface is %1x%2 px, the label %3 x %4 mm at %5 dpi and zoom %6 "
                                           "reaches %7x%8 px")
                                .arg(surface->width())
                                .arg(surface->height())
                                .arg(document->FWidth.ToDouble())
                                .arg(document->FHeight.ToDouble())
                                .arg(document->FDPI)
                                .arg(surface->Zoom())
                                .arg(std::ceil(right))
                                .arg(std::ceil(bottom))};
    return breaches;
}

TBreaches ViewsInStep(const TFmMainDesign &window)
{
    return PanelInStep(window) + RulersInStep(window) + GridInStep(window) + DataSettingsInStep(window) +
           SurfaceCoversLabel(window);
}

// ---- the document ----------------------------------------------------------------------------

TBreaches SavedFormLoadsAgain(TLabelPrint &document)
{
    TBreaches breaches;
    const QString saved = FileText(document);
    // A table of its own: loading swaps the file's rows into the document's table.
    TRecordTable rows;
    rows.CopyLayout(document.Table());
    rows.Open();
    TLabelPrint loaded;
    loaded.SetTable(&rows);
    try {
        if (!loaded.LoadFromString(saved)) {
            breaches << TBreach{QStringLiteral("reload-refused"), QStringLiteral("the saved form is no label file")};
            return breaches;
        }
    } catch (const std::exception &error) {
        breaches << TBreach{QStringLiteral("reload-refused"),
                            QStringLiteral("the saved form does not load again: %1").arg(ErrorMessage(error))};
        return breaches;
    }
    // The load numbers the items' drawing order afresh from 1; the order itself must stay.
    static const QRegularExpression order(Element(QStringLiteral("Order")));
    const QString before = QString(saved).remove(order), again = loaded.SaveToString().remove(order);
    if (again != before)
        breaches << TBreach{
            QStringLiteral("reload-differs"),
            QStringLiteral("save, load and save gives another form: %1").arg(FirstDifference(before, again))};
    return breaches;
}

TBreaches TextsFitted(TLabelPrint &document, const QSet<QString> &names)
{
    TBreaches breaches;
    for (const auto &item : document.FItems) {
        if (item->ClassName() != QLatin1String("TLabelText") || (!names.isEmpty() && !names.contains(item->Name())))
            continue;
        // Measured on a twin loaded from what the file writes for it: the check leaves the
        // item as it is.
        TXmlDocument xml(item->ClassName());
        item->Save2Node(xml.Root());
        const std::unique_ptr<TLabelItem> fitted = CreateLabelItem(item->ClassName(), &document);
        try {
            fitted->Load4Node(xml.Root());
            fitted->UpdateTextValue();
            fitted->ChangeSizeByFontSize();
        } catch (const std::exception &) {
            continue; // a text that cannot be expanded keeps its box
        }
        const QRectF box = item->ItemRect(), measured = fitted->ItemRect();
        if (std::abs(box.width() - measured.width()) > 1e-3 || std::abs(box.height() - measured.height()) > 1e-3)
            breaches << TBreach{QStringLiteral("text-not-fitted"),
                                QStringLiteral("%1 is %2 x %3 mm, its text measures %4 x %5 mm")
                                    .arg(Describe(item.get()))
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(measured.width())
                                    .arg(measured.height())};
    }
    return breaches;
}

namespace {

// A text's element less what its fit derives: of the edges along a fitted axis only the one
// the fit keeps stays, the corner the text is anchored by (its right edge for directions 2
// and 3, its bottom edge for 1 and 3: the text grows back from there).
QString TextWithoutFit(QString element, bool autoSized)
{
    const auto value = [&element](const char *name) {
        return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(name)))
            .match(element)
            .captured(1);
    };
    const int direction = value("CharFace").toInt();
    const struct {
        const char *edge, *size, *autoFlag;
        bool growsBack;
    } axes[] = {
        {"Left", "Width", "AutoWidth", direction == 2 || direction == 3},
        {"Top", "Height", "AutoHeight", direction == 1 || direction == 3},
    };
    for (const auto &axis : axes) {
        if (autoSized && value(axis.autoFlag) != QLatin1String("1"))
            continue;
        const double edge = value(axis.edge).toDouble(), size = value(axis.size).toDouble();
        const QString anchor = QString::number(axis.growsBack ? edge + size : edge, 'f', 4);
        element.remove(QRegularExpression(Element(QLatin1String(axis.size))));
        element.replace(QRegularExpression(Element(QLatin1String(axis.edge))),
                        QStringLiteral("<%1Anchor>%2</%1Anchor>").arg(QLatin1String(axis.edge), anchor));
    }
    return element;
}

// The form less what fitting derives: a text's width and height and, where it grows back
// from its far edge, its near edge (TextWithoutFit), and an auto-sized label's extent,
// which stands among the page values, never among the items. `autoSized`: only the width
// of a text sized by its width, and the height of one sized by its height, are fitted.
QString WithoutFit(const TLabelPrint &document, const QString &form, bool autoSized = false)
{
    static const QRegularExpression text(QStringLiteral("<TLabelText>.*?</TLabelText>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const qsizetype itemsAt = form.indexOf(QStringLiteral("<Items"));
    QString page = itemsAt < 0 ? form : form.left(itemsAt);
    const QString items = itemsAt < 0 ? QString() : form.mid(itemsAt);
    if (document.FAutoWidth || document.FAutoHeight) {
        static const QRegularExpression extent(
            Element(QStringLiteral("Width")) + u'|' + Element(QStringLiteral("Height")) + u'|' +
            Element(QStringLiteral("PaperWidth")) + u'|' + Element(QStringLiteral("PaperHeight")));
        page.remove(extent);
    }
    QString result = page;
    qsizetype at = 0;
    for (auto it = text.globalMatch(items); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(items).mid(at, match.capturedStart() - at);
        result += TextWithoutFit(match.captured(), autoSized);
        at = match.capturedEnd();
    }
    result += QStringView(items).mid(at);
    return result;
}

} // namespace

bool DiffersOnlyByFit(TLabelPrint &document, const QString &before, const QString &after)
{
    return WithoutFit(document, before) == WithoutFit(document, after) && TextsFitted(document).isEmpty();
}

bool DiffersOnlyByAutoFit(TLabelPrint &document, const QString &before, const QString &after)
{
    return WithoutFit(document, before, true) == WithoutFit(document, after, true) && TextsFitted(document).isEmpty();
}

TBreaches DragsEnded(const TLabelPrint &document)
{
    TBreaches breaches;
    if (document.IsMoving)
        breaches << TBreach{QStringLiteral("drag-outlived"), QStringLiteral("the document is still moving items")};
    for (const auto &item : document.FItems)
        if (item->IsSizing)
            breaches << TBreach{QStringLiteral("drag-outlived"),
                                QStringLiteral("%1 is still being sized").arg(Describe(item.get()))};
    return breaches;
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

TDocumentWatch::TDocumentWatch(TFmMainDesign &window, bool probeUndo) : FWindow(window), FProbeUndo(probeUndo)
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

TDocumentWatch::THistory TDocumentWatch::History(const TLabelPrint &document)
{
    return THistory{document.listContent, document.listPos};
}

QSet<QString> TDocumentWatch::ItemNames() const
{
    QSet<QString> names;
    if (const TLabelPrint *document = FWindow.aLabelPrint())
        for (const auto &item : document->FItems)
            names.insert(item->Name());
    return names;
}

void TDocumentWatch::Restart()
{
    TLabelPrint *document = FWindow.aLabelPrint();
    FDocument = document;
    FUndoForms.clear();
    if (!document)
        return;
    FHistory = History(*document);
    FUndoForms.resize(std::size_t(FHistory.states.size()));
    if (FHistory.pos >= 0 && FHistory.pos < FHistory.states.size())
        FUndoForms[std::size_t(FHistory.pos)] = UndoForm(*document);
}

TBreaches TDocumentWatch::HandedOver()
{
    TLabelPrint *document = FWindow.aLabelPrint();
    TBreaches breaches = document ? CheckHandedOver(*document) : TBreaches();
    Restart();
    return breaches;
}

void TDocumentWatch::Begin()
{
    TLabelPrint *document = FWindow.aLabelPrint();
    if (document != FDocument)
        Restart();
    FFileName = FWindow.FileName();
    FFile = FileState(FFileName);
    FForm = document ? SavedForm(*document) : QString();
    FUndoForm = document ? UndoForm(*document) : QString();
    FModified = document && document->IsModified;
    FSettingChanged = document && document->FSettingChanged;
    FItemNames = ItemNames();
}

TBreaches TDocumentWatch::End(unsigned licence)
{
    TBreaches breaches;
    // Save As writes the file of its new name; the one the step began with stays as it was.
    const bool written =
        FileState(FFileName) != FFile || (FWindow.FileName() != FFileName && FileState(FWindow.FileName()).exists);
    const bool mayWrite = (licence & slSave) || ((licence & slSaveIfModified) && (FModified || FSettingChanged));
    if (written && !mayWrite)
        breaches << TBreach{QStringLiteral("file-written"),
                            QStringLiteral("%1 was written by a step that does not save").arg(FFileName)};
    TLabelPrint *document = FWindow.aLabelPrint();
    if (!document)
        return breaches;
    if (document != FDocument) {
        breaches += CheckHandedOver(*document);
        Restart();
        return breaches;
    }
    breaches += DragsEnded(*document);
    // Every commit fits the texts to what they show: none is left for a later step to fit.
    breaches += TextsFitted(*document);
    const QString form = SavedForm(*document);
    const bool changed = form != FForm;
    if (!(licence & slEdit)) {
        breaches += CheckLook(*document, form);
    } else if (written) {
        if (document->IsModified)
            breaches << TBreach{QStringLiteral("modified-after-save"), QStringLiteral("saved and still modified")};
    } else if (changed && !document->IsModified && !DiffersOnlyByFit(*document, FForm, form)) {
        breaches << TBreach{QStringLiteral("modified-not-set"),
                            QStringLiteral("the saved form changed and the document is not modified: %1")
                                .arg(FirstDifference(FForm, form))};
    } else if (!changed && document->IsModified != FModified) {
        breaches << TBreach{QStringLiteral("modified-without-change"),
                            QStringLiteral("the modified flag went from %1 to %2 and the saved form did not change")
                                .arg(FModified)
                                .arg(document->IsModified)};
    }
    breaches += CheckHistory(*document, licence & slProgress);
    if (changed)
        breaches += SavedFormLoadsAgain(*document);
    return breaches;
}

TBreaches TDocumentWatch::EndAll(unsigned licence)
{
    return End(licence) + ViewsInStep(FWindow) + WindowsFitTheirContent();
}

TBreaches TDocumentWatch::CheckLook(TLabelPrint &document, const QString &form)
{
    TBreaches breaches;
    if (form != FForm && !DiffersOnlyByFit(document, FForm, form))
        breaches << TBreach{
            QStringLiteral("look-changed-form"),
            QStringLiteral("a step that only looks changed the saved form: %1").arg(FirstDifference(FForm, form))};
    if (document.IsModified && !FModified)
        breaches << TBreach{QStringLiteral("look-set-modified"),
                            QStringLiteral("a step that only looks marked the document modified")};
    const THistory now = History(document);
    if (now.states != FHistory.states)
        breaches << TBreach{QStringLiteral("look-recorded-undo"),
                            QStringLiteral("a step that only looks changed the undo history (%1 states, at %2; "
                                           "before %3, at %4): %5")
                                .arg(now.states.size())
                                .arg(now.pos)
                                .arg(FHistory.states.size())
                                .arg(FHistory.pos)
                                .arg(FirstDifference(FHistory.states.value(FHistory.pos), now.states.value(now.pos)))};
    else if (now.pos != FHistory.pos)
        breaches << TBreach{QStringLiteral("look-moved-undo"),
                            QStringLiteral("a step that only looks moved in the undo history from %1 to %2")
                                .arg(FHistory.pos)
                                .arg(now.pos)};
    return breaches;
}

namespace {

// A state's text as the history reads it (TUndoList::Texts), less the number it was
// recorded with.
QString StateContent(const QString &state)
{
    return state.left(state.lastIndexOf(u'\n'));
}

// Where the undo state in force differs from the document as a state recorded now would
// hold it; empty when they are the same (or no state is in force).
QString StateInForceDiffers(const TLabelPrint &document)
{
    const int pos = document.listPos;
    if (pos < 0 || pos >= document.listContent.size())
        return {};
    const TSavedForm now = ::SavedForm(document);
    if (document.listContent.at(pos) == now)
        return {};
    // Read side by side, so that a picture's payload is numbered alike in both.
    TUndoList both;
    both.append(document.listContent.at(pos));
    both.append(now);
    const QStringList texts = both.Texts();
    return FirstDifference(StateContent(texts.at(0)), StateContent(texts.at(1)));
}

} // namespace

TBreaches TDocumentWatch::CheckHistory(TLabelPrint &document, bool progress)
{
    TBreaches breaches;
    const THistory now = History(document);
    const QString undoForm = UndoForm(document);
    // A run's progress changes states in place: they keep the numbers they were recorded
    // with, and where they are compared, they are compared by those.
    const auto numbers = [progress](const QStringList &states) {
        if (!progress)
            return states;
        QStringList numbered;
        for (const QString &state : states)
            numbered << state.mid(state.lastIndexOf(u'\n') + 1);
        return numbered;
    };
    const bool carried = now != FHistory && now.pos == FHistory.pos && numbers(now.states) == numbers(FHistory.states);
    if (carried)
        FUndoForms.assign(std::size_t(now.states.size()), QString());
    bool recorded = false;
    if (now == FHistory || carried) {
        // Nothing recorded: what Undo gives back is what it was, or a run moved it on and
        // every state took that in.
        const bool changed = undoForm != FUndoForm && !DiffersOnlyByFit(document, FUndoForm, undoForm);
        if (changed && !carried)
            breaches << TBreach{progress ? QStringLiteral("progress-not-carried") : QStringLiteral("edit-not-recorded"),
                                QStringLiteral("%1: %2").arg(
                                    progress ? QStringLiteral("a run moved the document on and the undo "
                                                              "states kept what it moved, for Undo to bring back")
                                             : QStringLiteral("what Undo gives back changed and no undo step "
                                                              "was recorded"),
                                    FirstDifference(FUndoForm, undoForm))};
        // Carried, the state in force is the document as the run left it.
        if (const QString differs = carried ? StateInForceDiffers(document) : QString(); !differs.isEmpty())
            breaches << TBreach{QStringLiteral("progress-carried-other"),
                                QStringLiteral("the undo states took a run's progress and the one in force is not "
                                               "the document: %1")
                                    .arg(differs)};
    } else if (now.states == FHistory.states) {
        // Undo or redo walks the list, one state a step, to the form recorded there.
        const int pos = now.pos;
        if (std::abs(pos - FHistory.pos) > 1)
            breaches << TBreach{
                QStringLiteral("undo-walked-several"),
                QStringLiteral("one step moved in the undo history from %1 to %2").arg(FHistory.pos).arg(pos)};
        if (pos >= 0 && pos < int(FUndoForms.size()) && !FUndoForms[std::size_t(pos)].isEmpty() &&
            FUndoForms[std::size_t(pos)] != undoForm &&
            !DiffersOnlyByFit(document, FUndoForms[std::size_t(pos)], undoForm))
            breaches << TBreach{
                pos < FHistory.pos ? QStringLiteral("undo-restores-other") : QStringLiteral("redo-restores-other"),
                QStringLiteral("%1 to step %2 of %3 did not give back the saved form recorded there: %4")
                    .arg(pos < FHistory.pos ? QStringLiteral("undo") : QStringLiteral("redo"))
                    .arg(pos)
                    .arg(now.states.size())
                    .arg(FirstDifference(FUndoForms[std::size_t(pos)], undoForm))};
    } else {
        // New states follow the one that was in force; the oldest go only to keep the list
        // short.
        const QStringList states = numbers(now.states), before = numbers(FHistory.states);
        const qsizetype kept = FHistory.pos + 1;
        qsizetype dropped = -1;
        for (qsizetype d = 0; d <= kept && dropped < 0; ++d) {
            if (d > 0 && states.size() < kMaxUndoSnapshots)
                break;
            if (states.size() >= kept - d && states.mid(0, kept - d) == before.mid(d, kept - d))
                dropped = d;
        }
        if (dropped < 0) {
            breaches << TBreach{QStringLiteral("undo-history-rewritten"),
                                QStringLiteral("the step changed undo states it did not add (%1 states, at %2; before "
                                               "%3, at %4)")
                                    .arg(now.states.size())
                                    .arg(now.pos)
                                    .arg(FHistory.states.size())
                                    .arg(FHistory.pos)};
            FUndoForms.assign(std::size_t(now.states.size()), QString());
        } else {
            const qsizetype added = now.states.size() - (kept - dropped);
            if (added > 1) {
                // What each of them changed, so the steps that were not the user's show.
                QStringList changes;
                for (qsizetype i = now.states.size() - added; i < now.states.size(); ++i)
                    if (i > 0)
                        changes << FirstDifference(now.states.at(i - 1), now.states.at(i));
                breaches << TBreach{QStringLiteral("several-undo-steps"),
                                    QStringLiteral("one step recorded %1 undo steps: %2")
                                        .arg(added)
                                        .arg(changes.join(QStringLiteral("; then ")))};
            }
            recorded = added == 1;
            // A step is recorded for what Undo gives back, and for no less: one that changes
            // nothing of it, or only where texts are fitted to what they show (the program's
            // own adjustment), gives back nothing a user did.
            if (recorded && progress) {
                // The run after the step may have moved on what the step left: Undo is
                // probed against the step alone elsewhere.
            } else if (recorded && undoForm == FUndoForm) {
                breaches << TBreach{
                    QStringLiteral("empty-undo-step"),
                    QStringLiteral("an undo step was recorded and what Undo gives back did not change")};
            } else if (recorded && DiffersOnlyByAutoFit(document, FUndoForm, undoForm)) {
                breaches << TBreach{QStringLiteral("fit-recorded"),
                                    QStringLiteral("an undo step was recorded for texts fitted to what they show: %1")
                                        .arg(FirstDifference(FUndoForm, undoForm))};
            }
            FUndoForms.erase(FUndoForms.begin(), FUndoForms.begin() + std::ptrdiff_t(std::min<qsizetype>(
                                                                          dropped, qsizetype(FUndoForms.size()))));
            FUndoForms.resize(std::size_t(now.states.size()));
            if (progress && now.states.mid(0, kept - dropped) != FHistory.states.mid(dropped, kept - dropped))
                std::fill(FUndoForms.begin(), FUndoForms.end(), QString());
        }
        if (now.pos >= 0 && now.pos < now.states.size())
            FUndoForms[std::size_t(now.pos)] = undoForm;
        // The items the step added are fitted to their texts.
        QSet<QString> added = ItemNames();
        added.subtract(FItemNames);
        if (!added.isEmpty())
            breaches += TextsFitted(document, added);
    }
    if (carried && now.pos >= 0 && now.pos < now.states.size())
        FUndoForms[std::size_t(now.pos)] = undoForm;
    FHistory = now;
    if (FProbeUndo && recorded && !progress) {
        breaches += ProbeUndo(document, FUndoForm, undoForm);
        // Where the presses left the history is where the next step starts from.
        if (const THistory probed = History(document); probed != FHistory) {
            FHistory = probed;
            FUndoForms.assign(std::size_t(probed.states.size()), QString());
            if (probed.pos >= 0 && probed.pos < probed.states.size())
                FUndoForms[std::size_t(probed.pos)] = UndoForm(document);
        }
    }
    return breaches;
}

TBreaches TDocumentWatch::ProbeUndo(TLabelPrint &document, const QString &before, const QString &after)
{
    TBreaches breaches;
    const THistory history = History(document);
    FWindow.ActionUndo->trigger();
    const QString undone = UndoForm(document);
    if (undone != before && !DiffersOnlyByFit(document, before, undone))
        breaches << TBreach{QStringLiteral("undo-gives-other"),
                            QStringLiteral("Undo did not give back the saved form from before the step: %1")
                                .arg(FirstDifference(before, undone))};
    FWindow.ActionReDo->trigger();
    const QString redone = UndoForm(document);
    if (redone != after && !DiffersOnlyByFit(document, after, redone))
        breaches << TBreach{QStringLiteral("redo-gives-other"),
                            QStringLiteral("Redo after that Undo did not give back the saved form after the step: %1")
                                .arg(FirstDifference(after, redone))};
    const THistory now = History(document);
    if (now != history)
        breaches << TBreach{QStringLiteral("undo-redo-rewrote-history"),
                            QStringLiteral("Undo and Redo left %1 undo states, at %2 (before them %3, at %4)")
                                .arg(now.states.size())
                                .arg(now.pos)
                                .arg(history.states.size())
                                .arg(history.pos)};
    return breaches;
}

TBreaches TDocumentWatch::CheckHandedOver(TLabelPrint &document)
{
    // New and Open hand the user a document that is as it was made or read: nothing to save,
    // nothing to undo, its texts fitted, its saved form loading again.
    TBreaches breaches;
    if (document.IsModified)
        breaches << TBreach{QStringLiteral("handed-modified"),
                            QStringLiteral("the document New or Open handed over is modified")};
    const THistory history = History(document);
    if (history.states.size() > 1 || history.pos != history.states.size() - 1)
        breaches << TBreach{QStringLiteral("handed-with-undo-steps"),
                            QStringLiteral("the document New or Open handed over has %1 undo states, at %2")
                                .arg(history.states.size())
                                .arg(history.pos)};
    // Its one state is the document as handed over: fitted before the history began, not
    // afterwards by the window coming back.
    if (const QString differs = StateInForceDiffers(document); !differs.isEmpty())
        breaches << TBreach{
            QStringLiteral("handed-state-other"),
            QStringLiteral("the first undo state is not the document New or Open handed over: %1").arg(differs)};
    breaches += TextsFitted(document);
    breaches += SavedFormLoadsAgain(document);
    if (FProbeUndo) {
        const QString handed = UndoForm(document);
        breaches += ProbeUndo(document, handed, handed);
    }
    return breaches;
}

} // namespace brxtest
