/*
 * Lists, one row per window, how a user reaches each window, and runs each row on a bench built
 * around one main window in one language. Visit calls the row's open function with the bench
 * installed as the dialog runner, so every dialog the program runs arrives at Exec instead of
 * blocking. Exec shows and inspects the row's target, passes dialogs on the way through the row's
 * step actions, and rejects any other dialog. Windows that are only shown are found afterwards
 * among the visible top-level widgets. FOpener, FInspect, FFound and FRead carry one visit's state
 * between Visit and Exec, so visits must run one at a time.
 */
#include "tests/designer/fit/WindowOpeners.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/data/output/FmSaveToPic.h"
#include "designer/data/production/FmScanSet.h"
#include "designer/data/production/FmScanWork.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/FmSearchWork.h"
#include "designer/data/serial/FmBatchGenNoRepeat.h"
#include "designer/data/server/FmPathItemEdit.h"
#include "designer/data/server/FmPathItemList.h"
#include "designer/data/sources/FmDataSql.h"
#include "designer/data/sources/FmDataTxt.h"
#include "designer/data/table/FmData.h"
#include "designer/data/table/FmSelectSheet.h"
#include "designer/dialogs/FmAbout.h"
#include "designer/dialogs/FmFileLink.h"
#include "designer/dialogs/FmImageStore.h"
#include "designer/dialogs/FmInputSpace.h"
#include "designer/dialogs/FmPaperProperty.h"
#include "designer/dialogs/FmParas.h"
#include "designer/dialogs/FmPrintCountData.h"
#include "designer/dialogs/FmSNList.h"
#include "designer/dialogs/content/ContentPickers.h"
#include "designer/dialogs/content/FieldPicker.h"
#include "designer/dialogs/content/FmCodePageSelect.h"
#include "designer/dialogs/content/FmContent.h"
#include "designer/dialogs/content/GridPicker.h"
#include "designer/frames/FramePanel.h"
#include "designer/preview/FmPreview.h"
#include "designer/surface/LabelDesign.h"
#include "engine/items/LabelItemFactory.h"

namespace brxtest {

namespace {

// The record table is shown rather than run, so it is looked up among the main window's children
// after the action instead of arriving through Exec.
TFmData &DataWindow(TOpenerContext &c)
{
    c.window.ActionDataExecute();
    return *c.window.findChild<TFmData *>();
}

// A new item of `className` in a free corner of the label, clicked as a user clicks it: its
// frame comes to the front of the dock.
void ClickNewItem(TOpenerContext &c, const QString &className)
{
    // The 8 mm item at (36, 14) lies clear of the bench's text item at (10, 10) to (30, 15), so
    // the click at its centre, (40, 18), can only hit the new item.
    constexpr double kLeft = 36, kTop = 14, kSide = 8;
    // The item is added through CommitChange with the window's events, so the designer learns of
    // the new item before it is clicked.
    CommitChange(c.doc, &c.window.Events(), [&](TLabelPrint &d) {
        TLabelItem *item = d.AddItem(CreateLabelItem(className, &d));
        item->SetLeft(TFixed::FromDouble(kLeft));
        item->SetTop(TFixed::FromDouble(kTop));
        item->SetWidth(TFixed::FromDouble(kSide));
        item->SetHeight(TFixed::FromDouble(kSide));
    });
    c.clickAt(kLeft + kSide / 2, kTop + kSide / 2);
    // A click that missed would leave another frame bound, and this check names the class so the
    // failure is easy to trace.
    const TLabelItem *shown = c.window.PropertyPanel().BoundItem();
    EXPECT_TRUE(shown && shown->ClassName() == className)
        << "the click did not bring the frame of " << className.toStdString();
}

// A row for the frame of `className` in the dock.
TWindowOpener DockedFrame(const char *id, const char *className)
{
    // The row's target is the main window itself, so Visit opens it on the main-window path and
    // measures the whole window with the new frame at the front of the dock.
    return {QLatin1String(id),
            Is<TFmMainDesign>,
            [className](TOpenerContext &c) { ClickNewItem(c, QLatin1String(className)); },
            {}};
}

// The serial-number and parameter lists open their editor with Add.
template <class TList> int AddInList(QDialog &dialog)
{
    // Add runs the editor from inside the list's own run, so the editor comes back through Exec,
    // where it matches the row's target. The list is then rejected so the visit can unwind.
    static_cast<TList &>(dialog).Add();
    return QDialog::Rejected;
}

} // namespace

// Each row holds its id, a test for its target window, the action that opens it, and step actions
// for the dialogs met on the way. The rows are built once and kept for the whole run.
const std::vector<TWindowOpener> &WindowOpeners()
{
    // Rows that pass through other dialogs name them in the last field. For example, "preview"
    // accepts the print-quantity dialog so that printing goes on to the preview, and the settings
    // rows open their settings from inside the work window's run.
    static const std::vector<TWindowOpener> openers = {
        {QStringLiteral("main window"), Is<TFmMainDesign>, [](TOpenerContext &) {}, {}},
        {QStringLiteral("paper setup"), Is<TFmPaperProperty>, [](TOpenerContext &c) { c.doubleClickAt(2, 2); }, {}},
        {QStringLiteral("content editor"), Is<TFmContent>, [](TOpenerContext &c) { c.doubleClickAt(12, 12); }, {}},
        {QStringLiteral("picture store"),
         Is<TFmImageStore>,
         [](TOpenerContext &c) { c.window.ActionAddPicExecute(); },
         {}},
        {QStringLiteral("parameter list"), Is<TFmParas>, [](TOpenerContext &c) { c.window.ActionParasExecute(); }, {}},
        {QStringLiteral("parameter editor"),
         Is<TFmParaEdit>,
         [](TOpenerContext &c) { c.window.ActionParasExecute(); },
         {{Is<TFmParas>, AddInList<TFmParas>}}},
        {QStringLiteral("serial-number list"),
         Is<TFmSNList>,
         [](TOpenerContext &c) { c.window.ActionSNsExecute(); },
         {}},
        {QStringLiteral("serial-number editor"),
         Is<TFmSNEdit>,
         [](TOpenerContext &c) { c.window.ActionSNsExecute(); },
         {{Is<TFmSNList>, AddInList<TFmSNList>}}},
        {QStringLiteral("record table"), Is<TFmData>, [](TOpenerContext &c) { DataWindow(c); }, {}},
        {QStringLiteral("batch generation"),
         Is<TFmBatchGenNoRepeat>,
         [](TOpenerContext &c) { DataWindow(c).ActionBatchGenExecute(); },
         {}},
        {QStringLiteral("sheet choice"),
         Is<TFmSelectSheet>,
         [](TOpenerContext &c) {
             // The record table is opened first so that the sheet choice gets a window as its
             // parent, and the two sheet names give its list some content.
             TFmSelectSheet::SelectSheet({QStringLiteral("Sheet1"), QStringLiteral("Sheet2")}, &DataWindow(c));
         },
         {}},
        {QStringLiteral("text-file source"),
         Is<TFmDataTxt>,
         [](TOpenerContext &c) { c.window.ActionTxtDataExecute(); },
         {}},
        {QStringLiteral("SQL source"), Is<TFmDataSql>, [](TOpenerContext &c) { c.window.ActionDBExecute(); }, {}},
        {QStringLiteral("save as picture"),
         Is<TFmSaveToPic>,
         [](TOpenerContext &c) { c.window.ActionSaveToPicExecute(); },
         {}},
        {QStringLiteral("file association"),
         Is<TFmFileLink>,
         [](TOpenerContext &c) { c.window.ActionLinkExecute(); },
         {}},
        {QStringLiteral("about"), Is<TFmAbout>, [](TOpenerContext &c) { c.window.ActionAboutExecute(); }, {}},
        {QStringLiteral("print quantity"),
         Is<TFmPrintCountData>,
         [](TOpenerContext &c) { c.window.ActionPrintExecute(); },
         {}},
        {QStringLiteral("preview"),
         Is<TFmPreview>,
         [](TOpenerContext &c) { c.window.ActionPreviewExecute(); },
         {{Is<TFmPrintCountData>, [](QDialog &) { return int(QDialog::Accepted); }}}},
        {QStringLiteral("spacing"), Is<TFmInputSpace>, [](TOpenerContext &c) { c.window.ActionSpaceHExecute(); }, {}},
        {QStringLiteral("scan to print"),
         Is<TFmScanWork>,
         [](TOpenerContext &c) { c.window.ActionScanWorkExecute(); },
         {}},
        {QStringLiteral("scan settings"),
         Is<TFmScanSet>,
         [](TOpenerContext &c) { c.window.ActionScanWorkExecute(); },
         {{Is<TFmScanWork>,
           [](QDialog &d) {
               // The settings dialog opens while the work window is still running, and it is
               // caught by Exec as the target.
               static_cast<TFmScanWork &>(d).ActionSettingExecute();
               return int(QDialog::Rejected);
           }}}},
        {QStringLiteral("search and print"),
         Is<TFmSearchWork>,
         [](TOpenerContext &c) { c.window.ActionSearchWorkExecute(); },
         {}},
        {QStringLiteral("search settings"),
         Is<TFmSearchSet>,
         [](TOpenerContext &c) { c.window.ActionSearchWorkExecute(); },
         {{Is<TFmSearchWork>,
           [](QDialog &d) {
               // Works like the scan row: the settings dialog opens inside the search window's
               // run.
               static_cast<TFmSearchWork &>(d).ActionSettingExecute();
               return int(QDialog::Rejected);
           }}}},
        {QStringLiteral("print server"),
         Is<TFmPrintServer>,
         [](TOpenerContext &c) { c.window.ActionPrintServiceExecute(); },
         {}},
        {QStringLiteral("short-name list"),
         Is<TFmPathItemList>,
         [](TOpenerContext &c) { c.server.ActSettingExecute(); },
         {}},
        {QStringLiteral("short-name editor"),
         Is<TFmPathItemEdit>,
         [](TOpenerContext &c) { c.server.ActSettingExecute(); },
         {{Is<TFmPathItemList>,
           [](QDialog &d) {
               // Add opens the short-name editor inside the list's run, where Exec takes it as the
               // target.
               auto &list = static_cast<TFmPathItemList &>(d);
               list.ActionAddExecute();
               return int(QDialog::Rejected);
           }}}},
        {QStringLiteral("code-page picker"), Is<TFmCodePageSelect>, [](TOpenerContext &) { SelectCodePage(); }, {}},
        {QStringLiteral("control-character picker"),
         Is<TGridPicker>,
         [](TOpenerContext &) { SelectControlCharExpr(); },
         {}},
        {QStringLiteral("date picker"), Is<TGridPicker>, [](TOpenerContext &) { SelectDateTimeExpr(); }, {}},
        {QStringLiteral("system-value picker"), Is<TGridPicker>, [](TOpenerContext &) { SelectSysVarExpr(); }, {}},
        {QStringLiteral("table-field picker"), Is<TFieldPicker>, [](TOpenerContext &) { SelectTableFieldExpr(); }, {}},
        {QStringLiteral("parameter picker"), Is<TGridPicker>, [](TOpenerContext &c) { SelectParaName(c.doc); }, {}},
        {QStringLiteral("saved message"), Is<QMessageBox>, [](TOpenerContext &c) { c.window.ActionSaveExecute(); }, {}},
        // The frames in the dock, each brought to the front by a click on its kind of item; the
        // paper frame by a click beside the items.
        {QStringLiteral("docked paper frame"), Is<TFmMainDesign>, [](TOpenerContext &c) { c.clickAt(2, 2); }, {}},
        DockedFrame("docked text frame", "TLabelText"),
        DockedFrame("docked barcode frame", "TLabelBar1D"),
        DockedFrame("docked 2D frame", "TLabelBar2D"),
        DockedFrame("docked line frame", "TLabelLine"),
        DockedFrame("docked shape frame", "TLabelRect"),
        DockedFrame("docked picture frame", "TLabelPic"),
        DockedFrame("docked PDF frame", "TLabelPdf"),
        DockedFrame("docked reverse frame", "TLabelConvert"),
        DockedFrame("docked grid frame", "TLabelGrid"),
    };
    // The list holds a doubled-click row "paper setup" at (2, 2), outside the text item, and
    // "content editor" at (12, 12), inside it, so the two rows depend on the item the bench
    // constructor places.
    return openers;
}

// The globals are built first, under the root name and language, before the window they configure.
TWindowBench::TWindowBench(const QString &rootName, const QString &language) : FGlobals(rootName, language)
{
    FWindow.SetPrintServerWindow(&FServer);
    FWindow.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    // Items are added only after the surface has finished sizing, because the millimetre-to-pixel
    // mapping used by the clicks depends on the surface's final zoom.
    EXPECT_TRUE(WaitFor([this] { return !FWindow.aDesigner()->IsSizing; }, 3000));
    TLabelPrint &doc = *FWindow.aLabelPrint();
    // The text item spans 10 to 30 mm across and 10 to 15 mm down, so the content editor's double
    // click at (12, 12) lands on it.
    TLabelItem *text = doc.AddItem(CreateLabelItem(QStringLiteral("TLabelText"), &doc));
    text->SetLeft(TFixed::FromInt(10));
    text->SetTop(TFixed::FromInt(10));
    text->SetWidth(TFixed::FromInt(20));
    text->SetHeight(TFixed::FromInt(5));
    // The setup item is not counted as an edit of the document.
    doc.IsModified = false;
}

TWindowBench::~TWindowBench()
{
    // The print-server link is cleared before the members are destroyed, so the window does not
    // keep a pointer to the server while the server is torn down.
    FWindow.SetPrintServerWindow(nullptr);
}

QStringList TWindowBench::Visit(const TWindowOpener &opener, const TInspect &inspect)
{
    // Exec reads these pointers. FInspect points at the caller's function and is valid only during
    // this call.
    FOpener = &opener;
    FInspect = &inspect;
    FFound.clear();
    FRead = false;
    TOpenerContext context{FWindow, *FWindow.aLabelPrint(), FServer,
                           [this](double x, double y) { DoubleClickAt(x, y); },
                           [this](double x, double y) { ClickAt(x, y); }};
    // The main window and the docked frames need no dialog, so they are inspected in place right
    // after the open action.
    if (opener.is(FWindow)) {
        opener.open(context);
        FFound = inspect(FWindow);
        FRead = true;
    } else {
        // While the scope lives, every dialog run inside the open action comes back through Exec.
        const TScopedDialogRunner scope(*this);
        opener.open(context);
        // Windows that are shown, not run: the record table, the print server.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!FRead && top->isVisible() && opener.is(*top)) {
                FFound = inspect(*top);
                FRead = true;
                top->hide();
            }
    }
    FInspect = nullptr;
    // If the target was never reached, the visit reports a single "not opened" problem, so a
    // broken route fails the row instead of passing it empty.
    return FRead ? FFound : QStringList{QStringLiteral("not opened")};
}

int TWindowBench::Exec(QDialog &dialog)
{
    // FRead is set before inspecting, so the target is measured only once, even if it is run
    // again.
    if (!FRead && FOpener->is(dialog)) {
        FRead = true;
        // Shown as a run shows it: modal.
        const bool modal = dialog.testAttribute(Qt::WA_ShowModal);
        // The modal attribute makes the window show as exec() would show it. The earlier value is
        // put back afterwards, because the dialog may be run again later.
        dialog.setAttribute(Qt::WA_ShowModal, true);
        dialog.show();
        FFound = (*FInspect)(dialog);
        dialog.hide();
        dialog.setAttribute(Qt::WA_ShowModal, modal);
        return QDialog::Rejected;
    }
    // A dialog on the way runs the first step whose test matches it. Any other dialog is rejected,
    // which ends its part of the route.
    for (const TStepThrough &step : FOpener->through)
        if (step.is(dialog))
            return step.act(dialog);
    return QDialog::Rejected;
}

QPoint TWindowBench::SurfacePoint(double xMm, double yMm) const
{
    const TLabelDesign &surface = *FWindow.aDesigner();
    const TLabelPrint &doc = *FWindow.aLabelPrint();
    // Pixels per millimetre are the document's dots per inch divided by 25.4, scaled by the zoom.
    // For example, at 254 dpi and zoom 1 this gives 10 px/mm, so x = 2 with a 3 mm left margin
    // maps to 50 px.
    const double p = doc.FDPI / 25.4 * surface.Zoom();
    return {static_cast<int>((xMm + doc.FLeft.ToDouble()) * p), static_cast<int>((yMm + doc.FTop.ToDouble()) * p)};
}

void TWindowBench::ClickAt(double xMm, double yMm)
{
    const QPoint at = SurfacePoint(xMm, yMm);
    // The pointer is moved first, so the surface sees the hover before the press, as it would from
    // a real mouse.
    QTest::mouseMove(FWindow.aDesigner(), at);
    QTest::mouseClick(FWindow.aDesigner(), Qt::LeftButton, {}, at);
}

void TWindowBench::DoubleClickAt(double xMm, double yMm)
{
    const QPoint at = SurfacePoint(xMm, yMm);
    QTest::mouseMove(FWindow.aDesigner(), at);
    // A single click comes before the double click, as it does in a user's real double click, so
    // the surface handles the first press the same way in both cases.
    QTest::mouseClick(FWindow.aDesigner(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(FWindow.aDesigner(), Qt::LeftButton, {}, at);
}

} // namespace brxtest
