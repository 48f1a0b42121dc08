#include "tests/designer/journey/Journey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <set>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/table/FmData.h"
#include "designer/frames/FramePanel.h"
#include "designer/frames/PropertyFrame.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/PauseTimer.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/table/DmBar.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"
#include "tests/support/KnownOpenFaults.h"

namespace brxtest {

namespace {

// The pointer onto a widget to press it. A press on a window that is not the active one makes
// it active, as the window manager does for a user; the offscreen platform leaves that to the
// caller, and a window left inactive sends no focus events when its focus moves.
void PointOnto(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    if (QApplication::activeWindow() != top && !QApplication::activeModalWidget()) {
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top, 200);
    }
    QTest::mouseMove(widget, at);
}

// ---- the tables the steps pick from --------------------------------------------------------

struct TCommandRow {
    const char *name;
    QAction *TFmMainDesign::*action;
    unsigned licence;
};

// clang-format off
const TCommandRow kCommands[] = {
    {"AddText",    &TFmMainDesign::ActionAddText,    slNone},
    {"AddBar",     &TFmMainDesign::ActionAddBar,     slNone},
    {"Add2D",      &TFmMainDesign::ActionAdd2D,      slNone},
    {"AddRect",    &TFmMainDesign::ActionAddRect,    slNone},
    {"AddLine",    &TFmMainDesign::ActionAddLine,    slNone},
    {"AlignLeft",  &TFmMainDesign::ActionAlignLeft,  slNone},
    {"AlignTop",   &TFmMainDesign::ActionAlignTop,   slNone},
    {"SameWidth",  &TFmMainDesign::ActionSameWidth,  slNone},
    {"SameFont",   &TFmMainDesign::ActionSameFont,   slNone},
    {"Top",        &TFmMainDesign::ActionTop,        slNone},
    {"Bottom",     &TFmMainDesign::ActionBottom,     slNone},
    {"Right",      &TFmMainDesign::ActionRight,      slNone},
    {"Delete",     &TFmMainDesign::ActionDelete,     slNone},
    {"Undo",       &TFmMainDesign::ActionUndo,       slNone},
    {"Redo",       &TFmMainDesign::ActionReDo,       slNone},
    {"Larger",     &TFmMainDesign::ActionLarger,     slNone},
    {"Small",      &TFmMainDesign::ActionSmall,      slNone},
    {"New",        &TFmMainDesign::ActionNew,        slSave},
    {"Save",       &TFmMainDesign::ActionSave,       slSave},
    {"Print",      &TFmMainDesign::ActionPrint,      slSave},
    {"Preview",    &TFmMainDesign::ActionPreview,    slSave},
    {"Paras",      &TFmMainDesign::ActionParas,      slNone},
    {"SNs",        &TFmMainDesign::ActionSNs,        slNone},
    {"Data",       &TFmMainDesign::ActionData,       slNone},
};

struct TKeyRow {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned licence;
};

const TKeyRow kKeys[] = {
    {"Left",       Qt::Key_Left,   Qt::NoModifier,      slNone},
    {"Right",      Qt::Key_Right,  Qt::NoModifier,      slNone},
    {"Up",         Qt::Key_Up,     Qt::NoModifier,      slNone},
    {"Down",       Qt::Key_Down,   Qt::NoModifier,      slNone},
    {"Ctrl+Right", Qt::Key_Right,  Qt::ControlModifier, slNone},
    {"Ctrl+Down",  Qt::Key_Down,   Qt::ControlModifier, slNone},
    {"Alt+Right",  Qt::Key_Right,  Qt::AltModifier,     slNone},
    {"Delete",     Qt::Key_Delete, Qt::NoModifier,      slNone},
    {"Ctrl+Z",     Qt::Key_Z,      Qt::ControlModifier, slNone},
    {"Ctrl+R",     Qt::Key_R,      Qt::ControlModifier, slNone},
    {"N",          Qt::Key_N,      Qt::NoModifier,      slNone},
    {"M",          Qt::Key_M,      Qt::NoModifier,      slNone},
    {"+",          Qt::Key_Plus,   Qt::NoModifier,      slNone},
    {"-",          Qt::Key_Minus,  Qt::NoModifier,      slNone},
    {"Ctrl+=",     Qt::Key_Equal,  Qt::ControlModifier, slNone},
    {"Ctrl+-",     Qt::Key_Minus,  Qt::ControlModifier, slNone},
    {"Ctrl+0",     Qt::Key_0,      Qt::ControlModifier, slNone},
    {"Ctrl+9",     Qt::Key_9,      Qt::ControlModifier, slNone},
    {"Ctrl+S",     Qt::Key_S,      Qt::ControlModifier, slSave},
};
// clang-format on

const char *const kTyped[] = {"12.5", "3", "20", "0.5", "40", "7", "abc", ""};

enum TStepKind {
    skClickItem,
    skClickEmpty,
    skDragItem,
    skKey,
    skPanelEdit,
    skCommand,
    skGridRow,
    skGridKey,
    skDoubleClick,
    skCount
};

struct TKindRow {
    const char *name;
    int weight;
};
const TKindRow kKinds[skCount] = {
    {"click-item", 6}, {"click-empty", 2}, {"drag-item", 3}, {"key", 4},          {"panel-edit", 5},
    {"command", 6},    {"grid-row", 2},    {"grid-key", 1},  {"double-click", 1},
};

template <typename T, std::size_t N> constexpr std::uint32_t Count(const T (&)[N])
{
    return std::uint32_t(N);
}

// ---- the dialogs -------------------------------------------------------------------------

// Shows every dialog a window runs, checks its size, then answers as the step's numbers say:
// sometimes one of its buttons first (a dialog that button opens is answered the same way),
// then Enter, its Cancel button or Esc. File dialogs get a name or are cancelled.
class TJourneyRunner : public TDialogRunner {
public:
    explicit TJourneyRunner(QString folder) : FFolder(std::move(folder)) {}
    void Reseed(std::uint32_t seed) { FRandom.seed(seed); }
    bool Ours(const QWidget *widget) const { return FRunning.count(widget) > 0; }
    TBreaches breaches;
    // "TFmParas: button Add; TFmParaEdit: Enter; TFmParas: Esc" for the step's log.
    QStringList answers;
    QString openable;

    int Exec(QDialog &dialog) override
    {
        FRunning.insert(&dialog);
        dialog.show();
        QTest::qWait(1);
        breaches += FitsItsContent(dialog);
        const int result = Answer(dialog);
        if (dialog.isVisible())
            dialog.hide();
        FRunning.erase(&dialog);
        return result;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return FRandom.bounded(2) ? openable : QString();
    }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return FRandom.bounded(2) ? FFolder + QStringLiteral("/saved%1.qzd").arg(++FSaved) : QString();
    }
    QString ExistingDirectory(QWidget *, const QString &, const QString &) override
    {
        return FRandom.bounded(2) ? FFolder : QString();
    }

private:
    int Answer(QDialog &dialog)
    {
        // The lists share one class: their object names tell them apart.
        const QString name =
            dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : dialog.objectName();
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            const bool enter = FRandom.bounded(2);
            answers << QStringLiteral("message \"%1\": %2")
                           .arg(box->text().left(40), enter ? QStringLiteral("Enter") : QStringLiteral("Esc"));
            QTest::keyClick(box, enter ? Qt::Key_Return : Qt::Key_Escape);
            QAbstractButton *clicked = box->clickedButton();
            return clicked ? int(box->standardButton(clicked)) : int(QMessageBox::Cancel);
        }
        dialog.setResult(QDialog::Rejected);
        FillEmptyContent(dialog);
        if (FDepth < 2 && FRandom.bounded(3) == 0) {
            ++FDepth;
            ClickSomeButton(dialog, name);
            --FDepth;
        }
        if (!dialog.isVisible())
            return dialog.result();
        switch (FRandom.bounded(3)) {
        case 0:
            answers << name + QStringLiteral(": Enter");
            QTest::keyClick(&dialog, Qt::Key_Return);
            break;
        case 1:
            answers << name + QStringLiteral(": Cancel");
            if (!ClickCancel(dialog))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        default:
            answers << name + QStringLiteral(": Esc");
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        }
        // Refused (a message said why): the user gives up with Esc.
        if (dialog.isVisible())
            QTest::keyClick(&dialog, Qt::Key_Escape);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    // A user types the content a dialog asks for before pressing OK (the content editor shows
    // a new item's placeholder as empty, and OK refuses empty content with a message).
    static void FillEmptyContent(QDialog &dialog)
    {
        for (QPlainTextEdit *edit : dialog.findChildren<QPlainTextEdit *>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->toPlainText().isEmpty())
                QTest::keyClicks(edit, QStringLiteral("A1"));
    }

    static void Click(QAbstractButton *button)
    {
        const QPoint centre = button->rect().center();
        QTest::mouseMove(button, centre);
        QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    }
    void ClickSomeButton(QDialog &dialog, const QString &name)
    {
        QList<QPushButton *> buttons;
        // The journey's world has no database server: buttons that reach one would only
        // report that it cannot be reached.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->isVisible() && button->isEnabled() && !button->isDefault() &&
                !button->text().contains(QLatin1String("SQL")))
                buttons << button;
        if (buttons.isEmpty())
            return;
        QPushButton *button = buttons.at(int(FRandom.bounded(quint32(buttons.size()))));
        answers << name + QStringLiteral(": button \"%1\"").arg(button->text());
        Click(button);
    }
    static bool ClickCancel(QDialog &dialog)
    {
        for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::RejectRole && button->isVisible()) {
                    Click(button);
                    return true;
                }
        return false;
    }

    QString FFolder;
    QRandomGenerator FRandom;
    std::set<const QWidget *> FRunning;
    int FDepth = 0;
    int FSaved = 0;
};

// The pause after a size change ends at once: the journey's next click is not thrown away.
struct TNoPause : TPauseTimer {
    void Start() override
    {
        if (Fired)
            Fired();
    }
    bool Active() const override { return false; }
};

// ---- one journey's world ---------------------------------------------------------------------

QString WriteStartFile(const QString &folder)
{
    // A label as a user opens it: a text showing the first field of the record table, a
    // barcode and a frame, printing from the current record and moving on by one.
    TRecordTable &table = dmBar->qrData;
    for (int i = 1; i <= 6; ++i) {
        table.Append();
        table.SetValue(QStringLiteral("field1"), QStringLiteral("R%1").arg(i));
        table.Post();
    }
    table.First();
    TLabelPrint document;
    const struct {
        const char *kind;
        double left, top, width, height;
    } items[] = {
        {"TLabelText", 4, 3, 26, 6},
        {"TLabelBar1D", 4, 11, 28, 9},
        {"TLabelRect", 36, 3, 10, 10},
    };
    for (const auto &row : items) {
        TLabelItem *item = document.AddItem(CreateLabelItem(QLatin1String(row.kind), &document));
        item->SetLeft(TFixed::FromDouble(row.left));
        item->SetTop(TFixed::FromDouble(row.top));
        item->SetWidth(TFixed::FromDouble(row.width));
        item->SetHeight(TFixed::FromDouble(row.height));
        if (item->ClassName() == QLatin1String("TLabelText"))
            item->SetText(QStringLiteral("[#(Field1)#]"));
    }
    document.FDataPrintPos1 = 1;
    document.FDataMoveStep1 = 1;
    const QString path = folder + QStringLiteral("/journey.qzd");
    document.SaveToFile(path);
    return path;
}

class TJourney {
public:
    explicit TJourney(bool strict)
        : FStrict(strict), FGlobals(QStringLiteral("journey"), QStringLiteral("ENGLISH")), FRunner(FGlobals.root),
          FScope(FRunner), FSink([this](const QString &m) { FReports << m; })
    {
        FRunner.openable = WriteStartFile(FGlobals.root);
        FWindow = std::make_unique<TFmMainDesign>(FRunner.openable);
        FWindow->aDesigner()->SetPauseTimer(std::make_unique<TNoPause>());
        FWindow->show();
        (void)QTest::qWaitForWindowExposed(FWindow.get());
        FWindow->aDesigner()->IsSizing = false;
        ReleaseModifiers(*FWindow);
        Settle();
        FWatch = std::make_unique<TDocumentWatch>(*FWindow);
        // A bare modal run would wait for a user forever: it is closed and reported.
        FModalWatch.setInterval(50);
        QObject::connect(&FModalWatch, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || FRunner.Ours(modal))
                return;
            FRunner.breaches << TBreach{
                QStringLiteral("modal-outside-runner"),
                QStringLiteral("%1 \"%2\" ran modally past the dialog runner")
                    .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle())};
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        FModalWatch.start();
    }
    ~TJourney()
    {
        FModalWatch.stop();
        // Closing asks about unsaved work; the runner has no more answers to give but Esc.
        if (FWindow && FWindow->aLabelPrint())
            FWindow->aLabelPrint()->IsModified = false;
        FWindow.reset();
    }

    TJourneyResult Run(const TJourneySteps &steps)
    {
        TJourneyResult result;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            TBreaches breaches = Step(steps[i]);
            result.log << QStringLiteral("%1. %2%3")
                              .arg(i + 1)
                              .arg(StepDescription(steps[i]))
                              .arg(FRunner.answers.isEmpty()
                                       ? QString()
                                       : QStringLiteral(" -> ") + FRunner.answers.join(QStringLiteral("; ")));
            TBreaches known;
            const QStringList faults = OnlyKnownOpen(breaches, StepDescription(steps[i]));
            if (!FStrict && !faults.isEmpty()) {
                std::swap(known, breaches);
                for (const QString &fault : faults)
                    if (!result.knownFaults.contains(fault))
                        result.knownFaults << fault;
            }
            result.knownOpen += known;
            if (!known.isEmpty())
                result.log.last() += QStringLiteral("\n     known open: ") +
                                     BreachText(known).replace(u'\n', QStringLiteral("\n     known open: "));
            if (!breaches.isEmpty()) {
                result.failedStep = int(i);
                result.breaches = breaches;
                return result;
            }
        }
        return result;
    }

private:
    TBreaches Step(const TJourneyStep &step)
    {
        FRunner.Reseed(step.b * 2654435761u + step.a);
        FRunner.breaches.clear();
        FRunner.answers.clear();
        FReports.clear();
        FWatch->Begin();
        const unsigned licence = Play(step);
        Settle();
        TBreaches breaches = FRunner.breaches;
        for (const QString &report : std::as_const(FReports))
            breaches << TBreach{QStringLiteral("slot-report"), report};
        breaches += FWatch->End(licence);
        breaches += ViewsInStep(*FWindow);
        breaches += WindowsFitTheirContent();
        return breaches;
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QTest::qWait(2);
        }
    }

    TLabelPrint &Doc() const { return *FWindow->aLabelPrint(); }
    TLabelDesign &Surface() const { return *FWindow->aDesigner(); }

    // The surface pixel of a document point in millimetres, scrolled into view first.
    QPoint SurfacePoint(double xMm, double yMm) const
    {
        const double p = Doc().FDPI / 25.4 * Surface().Zoom();
        const QPoint at(int((xMm + Doc().FLeft.ToDouble()) * p), int((yMm + Doc().FTop.ToDouble()) * p));
        FWindow->DesignArea()->ensureVisible(at.x(), at.y(), 20, 20);
        return at;
    }

    TLabelItem *PickItem(std::uint32_t a) const
    {
        const auto &items = Doc().FItems;
        return items.empty() ? nullptr : items[std::size_t(a % items.size())].get();
    }

    QPoint ItemCentre(const TLabelItem &item) const
    {
        return SurfacePoint(item.Left().ToDouble() + item.Width().ToDouble() / 2,
                            item.Top().ToDouble() + item.Height().ToDouble() / 2);
    }

    unsigned Play(const TJourneyStep &step)
    {
        if (!FWindow->aLabelPrint() || !(Surface().Zoom() > 0))
            return slNone;
        switch (step.kind) {
        case skClickItem:
            if (const TLabelItem *item = PickItem(step.a))
                Click(ItemCentre(*item));
            return slNone;
        case skClickEmpty:
            Click(EmptySpot(step.a));
            return slNone;
        case skDragItem:
            if (const TLabelItem *item = PickItem(step.a))
                Drag(ItemCentre(*item), int(step.b % 7) - 3, int(step.b / 7 % 7) - 3);
            return slNone;
        case skKey: {
            const TKeyRow &key = kKeys[step.a % Count(kKeys)];
            QTest::keyClick(&Surface(), key.key, key.modifiers);
            ReleaseModifiers(Surface());
            return key.licence;
        }
        case skPanelEdit:
            PanelEdit(step.a, step.b);
            return slNone;
        case skCommand:
            return Command(kCommands[step.a % Count(kCommands)]);
        case skGridRow:
            GridRow(step.a);
            return slNone;
        case skDoubleClick: {
            // On an item (its editor) or, for an even `a`, on the empty label (paper setup).
            const TLabelItem *item = step.a % 2 ? PickItem(step.a / 2) : nullptr;
            const QPoint at = item ? ItemCentre(*item) : EmptySpot(step.a / 2);
            PointOnto(&Surface(), at);
            DoubleClick(Surface(), at);
            return slNone;
        }
        case skGridKey:
            if (TFmData *data = FWindow->DataWindow())
                QTest::keyClick(data->view1, step.a % 2 ? Qt::Key_Down : Qt::Key_Up);
            return slNone;
        default:
            return slNone;
        }
    }

    void Click(QPoint at)
    {
        PointOnto(&Surface(), at);
        QTest::mouseClick(&Surface(), Qt::LeftButton, {}, at);
    }

    // QTest's key click leaves the application believing its last modifier still held (the
    // modifier's own release carries it): a later pointer step would then toggle instead of
    // select. The user's hands leave the keys.
    static void ReleaseModifiers(QWidget &target)
    {
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        QTest::keyRelease(&target, Qt::Key_Control, Qt::NoModifier);
    }

    // Qt's order for a double click: press, release, double click, release. (QTest's own
    // double click leaves the pairing to the platform, which offscreen does not make.)
    static void DoubleClick(QWidget &target, QPoint at)
    {
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    void Drag(QPoint from, int dxMm, int dyMm)
    {
        const double p = Doc().FDPI / 25.4 * Surface().Zoom();
        const QPoint to = from + QPoint(int(dxMm * p), int(dyMm * p));
        PointOnto(&Surface(), from);
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(&Surface(), from + (to - from) * i / 3);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, to);
    }

    QPoint EmptySpot(std::uint32_t a) const
    {
        QList<QPointF> spots;
        const double width = Doc().FWidth.ToDouble(), height = Doc().FHeight.ToDouble();
        for (double y = 1; y < height; y += 3)
            for (double x = 1; x < width; x += 3) {
                bool inSelected = false, inOther = false;
                Doc().IsInSelectedItem(TFixed::FromDouble(x), TFixed::FromDouble(y), inSelected);
                Doc().IsInNotSelectedItem(TFixed::FromDouble(x), TFixed::FromDouble(y), inOther);
                if (!inSelected && !inOther)
                    spots << QPointF(x, y);
            }
        const QPointF spot = spots.isEmpty() ? QPointF(-2, -1) : spots.at(int(a % quint32(spots.size())));
        return SurfacePoint(spot.x(), spot.y());
    }

    void PanelEdit(std::uint32_t a, std::uint32_t b)
    {
        const TPropertyFrame *frame = FWindow->PropertyPanel().Current();
        if (!frame || !FWindow->PropertyPanel().isVisible())
            return;
        QList<QLineEdit *> entries;
        for (const TPropertyFrame::TEntryView &entry : frame->EntryViews())
            if (entry.Edit->isVisible() && entry.Edit->isEnabled() && !entry.Edit->isReadOnly())
                entries << entry.Edit;
        if (entries.isEmpty())
            return;
        QLineEdit *edit = entries.at(int(a % quint32(entries.size())));
        const QPoint centre = edit->rect().center();
        PointOnto(edit, centre);
        QTest::mouseClick(edit, Qt::LeftButton, {}, centre);
        edit->setFocus(Qt::MouseFocusReason);
        // Typed over: the platform's key bindings (Ctrl+A) are not the same everywhere.
        QTest::keyClick(edit, Qt::Key_End);
        for (qsizetype i = edit->text().size(); i > 0; --i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QLatin1String(kTyped[b % Count(kTyped)]));
        // Left with Enter or with Tab, which moves the focus on.
        if (b / Count(kTyped) % 2)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::keyClick(edit, Qt::Key_Tab);
    }

    unsigned Command(const TCommandRow &row)
    {
        QAction *action = FWindow.get()->*row.action;
        if (!action || !action->isEnabled())
            return slNone;
        // Its toolbar button where it has one, as a user reaches it; the menu's entry else.
        for (QToolBar *bar : {FWindow->ToolBar1, FWindow->ToolBar2}) {
            auto *button = bar ? qobject_cast<QToolButton *>(bar->widgetForAction(action)) : nullptr;
            if (button && button->isVisible()) {
                const QPoint centre = button->rect().center();
                PointOnto(button, centre);
                QTest::mouseClick(button, Qt::LeftButton, {}, centre);
                return row.licence;
            }
        }
        action->trigger();
        return row.licence;
    }

    void GridRow(std::uint32_t a)
    {
        TFmData *data = FWindow->DataWindow();
        if (!data || !data->isVisible() || !data->view1->model() || data->view1->model()->rowCount() == 0)
            return;
        QAbstractItemModel *model = data->view1->model();
        const QModelIndex index =
            model->index(int(a % quint32(model->rowCount())), std::min(1, model->columnCount() - 1));
        data->view1->scrollTo(index);
        const QPoint centre = data->view1->visualRect(index).center();
        PointOnto(data->view1->viewport(), centre);
        QTest::mouseClick(data->view1->viewport(), Qt::LeftButton, {}, centre);
    }

    bool FStrict;
    TProgramGlobals FGlobals;
    TScopedPrintSystem FPrinters{RecordingPrinters(203)};
    TJourneyRunner FRunner;
    TScopedDialogRunner FScope;
    QStringList FReports;
    TScopedErrorSink FSink;
    std::unique_ptr<TFmMainDesign> FWindow;
    std::unique_ptr<TDocumentWatch> FWatch;
    QTimer FModalWatch;
};

QString KindName(int kind)
{
    return kind >= 0 && kind < skCount ? QLatin1String(kKinds[kind].name) : QString();
}

} // namespace

TJourneySteps RandomJourney(std::uint64_t seed, int steps)
{
    QRandomGenerator random(quint64(seed) * 0x9E3779B97F4A7C15ULL + 1);
    int total = 0;
    for (const TKindRow &kind : kKinds)
        total += kind.weight;
    TJourneySteps journey;
    for (int i = 0; i < steps; ++i) {
        int pick = int(random.bounded(quint32(total)));
        int kind = 0;
        while (pick >= kKinds[kind].weight)
            pick -= kKinds[kind++].weight;
        journey.push_back({kind, random.bounded(1000u), random.bounded(1000u)});
    }
    return journey;
}

QString JourneyText(const TJourneySteps &steps)
{
    QStringList parts;
    for (const TJourneyStep &step : steps)
        parts << QStringLiteral("%1 %2 %3").arg(KindName(step.kind)).arg(step.a).arg(step.b);
    return parts.join(QStringLiteral("; "));
}

TJourneySteps ParseJourney(const QString &text)
{
    TJourneySteps steps;
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        if (words.size() != 3)
            continue;
        for (int kind = 0; kind < skCount; ++kind)
            if (words[0] == QLatin1String(kKinds[kind].name))
                steps.push_back({kind, words[1].toUInt(), words[2].toUInt()});
    }
    return steps;
}

QString StepDescription(const TJourneyStep &step)
{
    const QString head = QStringLiteral("%1 %2 %3").arg(KindName(step.kind)).arg(step.a).arg(step.b);
    switch (step.kind) {
    case skKey:
        return head + QStringLiteral("  (key %1)").arg(QLatin1String(kKeys[step.a % Count(kKeys)].name));
    case skCommand:
        return head + QStringLiteral("  (%1, dialogs answered by %2)")
                          .arg(QLatin1String(kCommands[step.a % Count(kCommands)].name))
                          .arg(step.b);
    case skPanelEdit:
        return head + QStringLiteral("  (entry %1 of the frame, types \"%2\", then %3)")
                          .arg(step.a)
                          .arg(QLatin1String(kTyped[step.b % Count(kTyped)]))
                          .arg(step.b / Count(kTyped) % 2 ? QStringLiteral("Enter") : QStringLiteral("Tab"));
    case skDoubleClick:
        return head + (step.a % 2 ? QStringLiteral("  (on item %1)").arg(step.a / 2)
                                  : QStringLiteral("  (on the empty label)"));
    case skClickItem:
    case skDragItem:
        return head + QStringLiteral("  (item %1 in the order of the document's items)").arg(step.a);
    default:
        return head;
    }
}

TJourneyResult RunJourney(const TJourneySteps &steps, bool strict)
{
    TJourney journey(strict);
    return journey.Run(steps);
}

TJourneySteps ShrinkJourney(TJourneySteps steps, const TJourneyResult &failure, bool strict)
{
    if (!failure.Failed() || failure.breaches.isEmpty())
        return steps;
    const QString kind = failure.breaches.first().kind;
    auto failsAlike = [&](const TJourneyResult &result) {
        for (const TBreach &breach : result.breaches)
            if (breach.kind == kind)
                return true;
        return false;
    };
    steps.resize(std::size_t(failure.failedStep) + 1);
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (std::size_t i = steps.size(); i-- > 0;) {
            TJourneySteps candidate = steps;
            candidate.erase(candidate.begin() + std::ptrdiff_t(i));
            const TJourneyResult result = RunJourney(candidate, strict);
            if (result.Failed() && failsAlike(result)) {
                candidate.resize(std::size_t(result.failedStep) + 1);
                steps = std::move(candidate);
                shorter = true;
                if (i > steps.size())
                    i = steps.size();
            }
        }
    }
    return steps;
}

QString ShrinkAndReport(std::uint64_t seed, const TJourneySteps &steps, const TJourneyResult &failure, bool strict)
{
    const TJourneySteps shortest = ShrinkJourney(steps, failure, strict);
    const TJourneyResult again = RunJourney(shortest, strict);
    const TJourneyResult &result = again.Failed() ? again : failure;
    QStringList lines;
    lines << QStringLiteral("journey seed %1 failed at step %2 of its shortest sequence:")
                 .arg(seed)
                 .arg(result.failedStep + 1);
    lines << BreachText(result.breaches);
    lines << QStringLiteral("shortest sequence that still fails (%1 steps):").arg(shortest.size());
    for (const QString &line : result.log)
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("regression row: \"%1\"").arg(JourneyText(shortest));
    return lines.join(u'\n');
}

} // namespace brxtest
