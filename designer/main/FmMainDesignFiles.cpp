// The main window's documents: New, Open, Save, Save as, the quiet save, the closing
// question and the tray.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>

#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/main/FmMainDesign.h"
#include "designer/surface/LabelDesign.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

namespace {

int LangID()
{
    return gLang ? gLang->langID : UiLanguageID();
}

// What New keeps of the document it replaces: the page, the printer and the zoom.
void CarryPage(const TLabelPrint &from, TLabelPrint &to)
{
    to.FPaperIndex = from.FPaperIndex;
    to.FPaperWidth = from.FPaperWidth;
    to.FPaperHeight = from.FPaperHeight;
    to.FWidth = from.FWidth;
    to.FHeight = from.FHeight;
    to.FTop = from.FTop;
    to.FLeft = from.FLeft;
    to.FColumnCount = from.FColumnCount;
    to.FRowCount = from.FRowCount;
    to.FColumnMargin = from.FColumnMargin;
    to.FRowMargin = from.FRowMargin;
    to.FDPI = from.FDPI;
    to.FIsDefPrinter = from.FIsDefPrinter;
    to.FPrinterName = from.FPrinterName;
    to.FzoomRate = from.FzoomRate;
}

} // namespace

QString TFmMainDesign::GetNewFileName()
{
    const QString folder = DataPath(QStringLiteral("label_file"));
    QDir().mkpath(folder);
    for (qint64 n = 1;; ++n) {
        const QString path = folder + QStringLiteral("/label") + QString::number(n) + QStringLiteral(".qzd");
        if (!QFileInfo::exists(path))
            return path;
    }
}

void TFmMainDesign::ReplaceDocument(std::unique_ptr<TLabelPrint> document, const QString &fileName)
{
    // Everyone lets go of the old document before it is freed.
    emit FEvents->DocumentReplacing(FLabelPrint.get());
    FDesigner->SetLabelPrint(nullptr);
    std::unique_ptr<TLabelPrint> old = std::exchange(FLabelPrint, std::move(document));
    FDesigner->SetLabelPrint(FLabelPrint.get());
    emit FEvents->DocumentReplaced(FLabelPrint.get());
    old.reset();
    SetFileName(fileName);
}

void TFmMainDesign::ShowNewDocument(bool fitAlways)
{
    // Shown from its top-left corner, whatever part of the last document was in view.
    ShowDocumentZoom(fitAlways);
    FDesigner->UpdateSize();
}

void TFmMainDesign::SetFileName(const QString &path)
{
    FFileName = path;
    StatusFile->setText(StatusFileText());
}

bool TFmMainDesign::ConfirmDiscard()
{
    if (!FLabelPrint || !FLabelPrint->IsModified)
        return true;
    const int answer = AskMsgLang(FTexts.sMsgModified, FTexts.sMsgFileSave,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, LangID());
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        ActionSaveExecute(); // a failed save raises: the caller goes no further
    return true;
}

bool TFmMainDesign::FormCloseQuery()
{
    return ConfirmDiscard();
}

void TFmMainDesign::ActionNewExecute()
{
    if (!ConfirmDiscard())
        return;
    auto document = std::make_unique<TLabelPrint>();
    if (gSet) {
        document->FIsDefPrinter = gSet->IsDefPrinter;
        document->FPrinterName = gSet->PrinterName;
    }
    // The page of the document it replaces, so the settings' printer applies only to the
    // first document of the run.
    if (FLabelPrint)
        CarryPage(*FLabelPrint, *document);
    // Handed to the user now: the first undo state holds the page, printer and resolution
    // New carried over, not the defaults the document was created with.
    document->StartHistory();
    if (dmBar) {
        dmBar->qrData.Close();
        dmBar->qrData.Open();
    }
    ReplaceDocument(std::move(document), GetNewFileName());
    ShowNewDocument(false);
}

void TFmMainDesign::OpenFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw EAppError(
            JoinedWords({TMainTexts::Text(&TMainTexts::sMsgFile), path, TMainTexts::Text(&TMainTexts::sMsgNotExist)}));
    // Loaded apart and swapped in only when whole: a failure leaves the open document as it was.
    auto document = std::make_unique<TLabelPrint>();
    if (!document->LoadFromFile(path))
        throw EAppError(JoinedWords(
            {TMainTexts::Text(&TMainTexts::sMsgFile), path, TMainTexts::Text(&TMainTexts::sMsgNotLabelFile)}));
    // The load fitted it as the program fits (this machine's fonts may measure a text
    // otherwise than the one that wrote the file) and started its history: the first undo
    // state holds the fitted document, which is not modified, and the file keeps its bytes
    // until the user saves.
    const QString textError = document->LoadTextError;
    ReplaceDocument(std::move(document), path);
    ShowNewDocument(false);
    // A text naming a field the record table lacks did not stop the load; once the window
    // shows the document, the user learns why the label shows a raw placeholder.
    if (!textError.isEmpty())
        QTimer::singleShot(0, this, [textError] { RaiseToErrorSink(textError); });
}

void TFmMainDesign::ActionOpenExecute()
{
    if (!ConfirmDiscard())
        return;
    const QString path =
        DialogRunner().OpenFileName(this, QString(), QFileInfo(FFileName).absolutePath(), LabelFileFilter());
    if (!path.isEmpty())
        OpenFile(path);
}

QString TFmMainDesign::LabelFileFilter() const
{
    return QtFileFilter(FTexts.sMsgLabelFile + QStringLiteral("(*.qzd)|*.qzd"));
}

void TFmMainDesign::WriteFile(const QString &path)
{
    FLabelPrint->Sort();
    FLabelPrint->SaveToFile(path); // clears the modified flag: the file holds the document
    emit FEvents->ModifiedChanged(false);
}

void TFmMainDesign::ActionSaveExecute()
{
    if (!FLabelPrint)
        return;
    if (FFileName.isEmpty()) {
        SetFileName(DataPath(QStringLiteral("tmp.qzd")));
        WriteFile(FFileName);
        return;
    }
    WriteFile(FFileName);
    ShowMsgLang(FTexts.sMsgSaveComplete, FTexts.sMsgFileSave, LangID());
}

QString TFmMainDesign::AskSaveName(const QString &proposed)
{
    QString path = DialogRunner().SaveFileName(this, QString(), proposed, LabelFileFilter());
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".qzd");
    return path;
}

void TFmMainDesign::ActionSaveAsExecute()
{
    if (!FLabelPrint)
        return;
    const QString path = AskSaveName(FFileName);
    if (path.isEmpty())
        return;
    WriteFile(path);
    SetFileName(path);
}

void TFmMainDesign::SaveMute()
{
    if (!FLabelPrint)
        return;
    if (FFileName.isEmpty()) {
        const QString path = AskSaveName(QString());
        if (path.isEmpty())
            return;
        SetFileName(path);
    }
    WriteFile(FFileName);
}

void TFmMainDesign::SaveDocument()
{
    ActionSaveExecute();
}

void TFmMainDesign::ActionExitExecute()
{
    close();
}

void TFmMainDesign::ApplicationMinimize()
{
    // Only with a tray to come back from.
    if (FPrintServer && FPrintServer->IsListening() && TrayIcon)
        hide();
}

void TFmMainDesign::N_ShowClick()
{
    ShowInFront();
}

void TFmMainDesign::N_ExitClick()
{
    const int answer = AskMsgLang(FTexts.sMsgSureExit, QCoreApplication::applicationName(),
                                  QMessageBox::Yes | QMessageBox::No, LangID());
    if (answer != QMessageBox::Yes || !ConfirmDiscard())
        return;
    // The server's running jobs finish before the program ends.
    if (FPrintServer)
        FPrintServer->Server().Stop();
    FExiting = true;
    close();
}

void TFmMainDesign::RefreshTexts()
{
    emit TextsRefreshRequested();
}
