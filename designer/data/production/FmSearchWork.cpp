#include "designer/data/production/FmSearchWork.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "data/production/CodeQueue.h"
#include "data/production/ScanSerialPort.h"
#include "data/production/SearchPrint.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/ProductionWindows.h"
#include "designer/data/production/SearchTexts.h"
#include "designer/data/production/WorkWindowParts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"

TFmSearchWork::TFmSearchWork(QWidget *parent)
    : TQuibForm(parent, TBorderStyle::bsSizeable), FCommScan(std::make_unique<TScanSerialPort>())
{
    setObjectName(QStringLiteral("FmSearchWork"));
    QWidget *client = Client();
    FParts = AddWorkWindowParts(client, new QVBoxLayout(client), [](QFont font) {
        font.setPointSizeF(font.pointSizeF() * 1.5);
        return font;
    });
    barActions = FParts.bar;
    ActionStart = FParts.start;
    ActionStop = FParts.stop;
    ActionSetting = FParts.setting;
    ActionExit = FParts.exit;
    labWait = FParts.label;
    txtBar = FParts.input;
    cxMemo1 = FParts.list;

    FQueue = std::make_unique<TCodeQueue<TSearchInput>>([this](const TSearchInput &in) {
        // Each code's failure is reported on its own; the codes after it are still searched.
        RunGuarded([&] { HandleInput(in); });
    });
    ConnectGuarded(ActionStart, &QAction::triggered, this, &TFmSearchWork::ActionStartExecute);
    ConnectGuarded(ActionStop, &QAction::triggered, this, &TFmSearchWork::ActionStopExecute);
    ConnectGuarded(ActionSetting, &QAction::triggered, this, &TFmSearchWork::ActionSettingExecute);
    ConnectGuarded(ActionExit, &QAction::triggered, this, &TFmSearchWork::ActionExitExecute);
    ConnectGuarded(txtBar, &QLineEdit::returnPressed, this, &TFmSearchWork::txtBarKeyPress);
    ConnectGuarded(FCommScan.get(), &TScanSerialPort::ChunkReceived, this, &TFmSearchWork::CommScanReceiveData);
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.45);
    UpdateMsg();
    UpdateActions();
}

TFmSearchWork::~TFmSearchWork()
{
    FCommScan->Close();
}

void TFmSearchWork::UpdateMsg()
{
    ApplyWorkWindowTexts(*this, FParts, TFmSearchWorkTexts::Current());
    if (FSearch)
        FSearch->SetFieldStems(TFmFieldSelectTexts::KnownStems());
}

void TFmSearchWork::SetData(TLabelSearchSet &set, TLabelPrint &document, TMainDesignLink *link)
{
    FSet = &set;
    FDocument = &document;
    FLink = link;
    FSearch = std::make_unique<TSearchPrint>(document, set);
    UpdateMsg();
}

void TFmSearchWork::UpdateActions()
{
    ActionStart->setEnabled(!IsWorking);
    ActionStop->setEnabled(IsWorking);
    ActionSetting->setEnabled(!IsWorking);
    ActionExit->setEnabled(!IsWorking);
}

void TFmSearchWork::ActionStartExecute()
{
    if (FSet && FSet->EnableCom == 1) {
        FCommScan->Close();
        try {
            FCommScan->Open(FSet->ComPort, FSet->ComBaud);
        } catch (const EAppError &) {
            const TFmSearchWorkTexts t = TFmSearchWorkTexts::Current();
            ShowMsgLang(t.msgErrOpenCom, t.msgErr, UiLanguageID());
            return;
        }
    }
    IsWorking = true;
    UpdateActions();
    txtBar->setFocus();
}

void TFmSearchWork::ActionStopExecute()
{
    if (FCommScan->IsOpen())
        FCommScan->Close();
    IsWorking = false;
    UpdateActions();
}

void TFmSearchWork::ActionSettingExecute()
{
    if (!FSet || !FDocument)
        return;
    TFmSearchSet settings(this);
    settings.SetData(*FSet, *FDocument, FLink);
    if (DialogRunner().Exec(settings) == QDialog::Accepted && FLink)
        FLink->SaveDocumentMute();
}

void TFmSearchWork::ActionExitExecute()
{
    close();
}

bool TFmSearchWork::RefuseWhileWorking()
{
    if (!IsWorking)
        return false;
    // Codes the scanner sends while the box is open wait for it to close.
    const TCodeQueue<TSearchInput>::TScopedHold hold(*FQueue, this);
    ShowMsgLang(TFmSearchWorkTexts::Text(&TFmSearchWorkTexts::msgStopWork), windowTitle(), UiLanguageID());
    return true;
}

void TFmSearchWork::closeEvent(QCloseEvent *event)
{
    if (RefuseWhileWorking()) {
        event->ignore();
        return;
    }
    TQuibForm::closeEvent(event);
}

void TFmSearchWork::reject()
{
    // Esc closes a dialog; while working it must not.
    if (!RefuseWhileWorking())
        TQuibForm::reject();
}

void TFmSearchWork::txtBarKeyPress()
{
    const QString code = SearchCodeFromText(txtBar->text());
    if (code.isEmpty())
        return;
    FQueue->Push({TSearchInputKind::Keyboard, code});
}

void TFmSearchWork::CommScanReceiveData(const QByteArray &chunk)
{
    // The port is open only while working; a chunk still on its way after Stop is dropped.
    if (!IsWorking)
        return;
    const QString code = SearchCodeFromChunk(chunk);
    // A chunk of line ends only (a scanner's empty read) is no code: it would print the
    // first record whose key is empty.
    if (code.isEmpty())
        return;
    FQueue->Push({TSearchInputKind::Serial, code});
}

void TFmSearchWork::HandleInput(const TSearchInput &input)
{
    const bool keyboard = input.Kind == TSearchInputKind::Keyboard;
    if (!keyboard)
        cxMemo1->appendPlainText(input.Code);
    const bool matched = !FSearch || FSearch->SearchAndPrint(input.Code);
    if (keyboard) {
        txtBar->clear();
        txtBar->setFocus();
    }
    if (matched)
        return;
    const TFmSearchWorkTexts t = TFmSearchWorkTexts::Current();
    ShowMsgLang(t.msgNoMatch, keyboard ? windowTitle() : t.msgErr, UiLanguageID());
}

void RunSearchWork(TLabelPrint &document, QWidget *parent)
{
    TFmSearchWork window(parent);
    window.SetData(document.FLabelSearchSet, document, dynamic_cast<TMainDesignLink *>(parent));
    DialogRunner().Exec(window);
}
