// The main window's data and help commands: the parameter and serial-number lists, the
// record table window beside the main window, the text-file source, the print server
// window, save as picture, the file association, the about box and the user manual.
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/output/FmSaveToPic.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/data/sources/FmDataTxt.h"
#include "designer/data/table/FmData.h"
#include "designer/dialogs/FmAbout.h"
#include "designer/dialogs/FmFileLink.h"
#include "designer/dialogs/FmParas.h"
#include "designer/dialogs/FmSNList.h"
#include "designer/main/DesktopOpener.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

void TFmMainDesign::ConnectCommandEvents()
{
    // The record grid follows the data module's current record through the notifier, and the
    // label shows that record: a move in the table (a row chosen, an import, a print run)
    // recomputes its texts, whoever made the window.
    if (dmBar) {
        connect(dmBar, &TdmBar::CurrentRecordChanged, FEvents, &TDesignEvents::CurrentRecordChanged);
        connect(dmBar, &TdmBar::LabelRefreshText, this, &TFmMainDesign::RefreshTexts);
    }
    // The record table window stays open beside this one: it follows every new document
    // and never keeps the one being replaced.
    connect(FEvents, &TDesignEvents::DocumentReplacing, this, [this] {
        if (FFmData)
            FFmData->SetDocument(nullptr, FEvents);
    });
    connect(FEvents, &TDesignEvents::DocumentReplaced, this, Guarded([this](TLabelPrint *document) {
                if (FFmData)
                    FFmData->SetDocument(document, FEvents);
            }));
}

TFmData *TFmMainDesign::DataWindow() const
{
    return FFmData;
}

QRect TFmMainDesign::LabelOnScreen() const
{
    if (!FLabelPrint || !FDesigner || !isVisible())
        return {};
    const TLabelPrint &document = *FLabelPrint;
    const double p = document.FDPI / 25.4 * FDesigner->Zoom();
    // Whole pixels that cover the label: down at its top left, up at its bottom right.
    const auto at = [p](TFixed mm, bool up) {
        const double pixels = mm.ToDouble() * p;
        return static_cast<int>(up ? std::ceil(pixels) : std::floor(pixels));
    };
    const QRect inSurface(
        QPoint(at(document.FLeft, false), at(document.FTop, false)),
        QPoint(at(document.FLeft + document.FWidth, true) - 1, at(document.FTop + document.FHeight, true) - 1));
    const QRect label(FDesigner->mapToGlobal(inSurface.topLeft()), inSurface.size());
    const QWidget *view = pnl3->viewport();
    return label.intersected(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
}

void TFmMainDesign::ActionParasExecute()
{
    if (!FLabelPrint) {
        ShowMsgLang(FTexts.sMsgLabelNoCreate, FTexts.sMsgError, UiLanguageID());
        return;
    }
    RunParaList(*FLabelPrint, FEvents, this);
}

void TFmMainDesign::ActionSNsExecute()
{
    if (!FLabelPrint) {
        ShowMsgLang(FTexts.sMsgLabelNoCreate, FTexts.sMsgError, UiLanguageID());
        return;
    }
    // The rows reach the document when one changed; the file is written only by a save.
    RunSNList(*FLabelPrint, FEvents, this);
}

void TFmMainDesign::ActionDataExecute()
{
    if (!dmBar)
        throw EAppError(FTexts.sMsgLabelNoCreate);
    const bool opening = !FFmData;
    if (opening) {
        FFmData = new TFmData(dmBar->qrData, this);
        FFmData->setAttribute(Qt::WA_DeleteOnClose);
    }
    FFmData->SetDocument(FLabelPrint.get(), FEvents);
    // Rows are picked while the label is watched: the window first opens clear of it;
    // shown again, it stays where the user left it.
    if (opening)
        FFmData->OpenClearOf(LabelOnScreen());
    FFmData->show();
    FFmData->raise();
    FFmData->activateWindow();
}

void TFmMainDesign::ActionTxtDataExecute()
{
    TLabelPrint &document = RequireDocument();
    TFmDataTxt dialog(this);
    dialog.SetData(document.FLabelTxtData, FEvents);
    const bool accepted = DialogRunner().Exec(dialog) == QDialog::Accepted;
    // What Get data wrote stays after a Cancel too.
    CommitChange(document, FEvents, [&dialog](TLabelPrint &d) {
        if (!SameTxtSource(d.FLabelTxtData, dialog.Record()))
            d.FLabelTxtData = dialog.Record();
    });
    if (!accepted)
        return;
    SaveMute();
    const QString file = document.FLabelTxtData.FileName;
    if (!file.isEmpty()) {
        // A file that cannot be read was told in the dialog, and a run that needs it tells
        // again: the label shows none of its lines meanwhile, and no second box.
        try {
            document.listTxtData = ReadTextLines(file);
        } catch (const EAppError &) {
            document.listTxtData.clear();
        }
    }
    // The texts recomputed and redrawn before the command returns.
    RecomputeTexts();
}

void TFmMainDesign::RecomputeTexts()
{
    // The texts follow the data: the program's own change, no edit. The commit fits them; the
    // recompute here raises what a text cannot show, for the user to be told.
    CommitAdjustment(RequireDocument(), FEvents, cfTexts, [](TLabelPrint &d) { d.UpdateTextValue(); });
    FDesigner->update();
}

void TFmMainDesign::ActionPrintServiceExecute()
{
    if (!FPrintServer)
        return;
    FPrintServer->show();
    FPrintServer->raise();
    FPrintServer->activateWindow();
}

void TFmMainDesign::ActionSaveToPicExecute()
{
    TLabelPrint &document = RequireDocument();
    TFmSaveToPic dialog(this);
    dialog.SetLabel(document, FDesigner->Zoom());
    DialogRunner().Exec(dialog);
}

void TFmMainDesign::ActionLinkExecute()
{
    TFmFileLink dialog(this);
    DialogRunner().Exec(dialog);
}

void TFmMainDesign::ActionAboutExecute()
{
    TFmAbout dialog(this);
    DialogRunner().Exec(dialog);
}

QString TFmMainDesign::ManualFileName(const QString &language)
{
    return language == QLatin1String("CHINESE") ? QStringLiteral("Brindomex条码打印软件_用户手册V2.0.pdf")
                                                : QStringLiteral("Brindomex_User_Manual_V2.0.pdf");
}

void TFmMainDesign::ActionManualExecute()
{
    const QString name = ManualFileName(gSet ? gSet->Language : QStringLiteral("CHINESE"));
    const QString path = FindDeliveredFile(name);
    // A manual that is not there, or that nothing on the desktop opens, is said so rather
    // than leaving the user waiting for a window that never comes.
    if (path.isEmpty())
        throw EAppError(FTexts.sMsgManualNotOpened.arg(QDir(ProgramDir()).filePath(name)));
    const auto notOpened = [this, path] { return FTexts.sMsgManualNotOpened.arg(path); };
    if (!DesktopOpener().OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), this,
                                 [notOpened] { RaiseToErrorSink(notOpened()); }))
        throw EAppError(notOpened());
}
