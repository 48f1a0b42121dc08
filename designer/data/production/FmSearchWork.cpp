/*
 * Builds the search-and-print window from the shared work-window parts and binds it to a
 * TSearchWork that SetData creates and owns. Until SetData runs there is no work: every command
 * handler and the input's Enter return without effect, and ShowWorkState leaves only close
 * enabled. Once bound, the work's signals feed the list, clear the input and report codes without
 * a match. Every way out passes through RefuseWhileWorking, which keeps the window open while the
 * work runs: the close command and the frame reach closeEvent, and Esc reaches reject.
 * RunSearchWork runs the window modally over a document's search settings.
 */
#include "designer/data/production/FmSearchWork.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/production/SearchWork.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/production/FmSearchSet.h"
#include "designer/data/production/ProductionWindows.h"
#include "designer/data/production/SearchTexts.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"

TFmSearchWork::TFmSearchWork(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    setObjectName(QStringLiteral("FmSearchWork"));
    QWidget *client = Client();
    // The input and its label get half again the input's font size, e.g. 10 pt becomes 15 pt.
    FParts = AddWorkWindowParts(client, new QVBoxLayout(client), [](QFont font) {
        font.setPointSizeF(font.pointSizeF() * 1.5);
        return font;
    });
    // These public members point to the same widgets that FParts holds; they are aliases, not
    // copies.
    barActions = FParts.bar;
    ActionStart = FParts.start;
    ActionStop = FParts.stop;
    ActionSetting = FParts.setting;
    ActionExit = FParts.exit;
    labWait = FParts.label;
    txtBar = FParts.input;
    cxMemo1 = FParts.list;

    ConnectGuarded(ActionStart, &QAction::triggered, this, &TFmSearchWork::ActionStartExecute);
    ConnectGuarded(ActionStop, &QAction::triggered, this, &TFmSearchWork::ActionStopExecute);
    ConnectGuarded(ActionSetting, &QAction::triggered, this, &TFmSearchWork::ActionSettingExecute);
    ConnectGuarded(ActionExit, &QAction::triggered, this, &TFmSearchWork::ActionExitExecute);
    connect(txtBar, &QLineEdit::returnPressed, this, Guarded([this] {
                // Only the existence of the work is checked, not whether it is working, so Enter
                // hands the typed line over in either state.
                if (FWork)
                    FWork->KeyboardLine(txtBar->text());
            }));
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.45);
    // With no work yet, UpdateMsg skips the field stems, and ShowWorkState with null disables
    // start, stop and settings.
    UpdateMsg();
    ShowWorkState(FParts, nullptr);
}

TFmSearchWork::~TFmSearchWork() = default;

void TFmSearchWork::UpdateMsg()
{
    ApplyWorkWindowTexts(*this, FParts, TFmSearchWorkTexts::Current());
    // KnownStems loads every listed language file it finds, so each text refresh rereads those
    // files.
    if (FWork)
        FWork->Search().SetFieldStems(TFmFieldSelectTexts::KnownStems());
}

void TFmSearchWork::SetData(TLabelSearchSet &set, TLabelPrint &document, TMainDesignLink *link)
{
    FSet = &set;
    FDocument = &document;
    FLink = link;
    // The work reports its errors by passing its message to RaiseToErrorSink.
    FWork = std::make_unique<TSearchWork>(set, document, [](const QString &message) { RaiseToErrorSink(message); });
    // From here the work's lines go to the list, and each handled code clears the input and gives
    // it focus.
    ConnectWorkParts(FParts, *FWork);
    connect(FWork.get(), &TSearchWork::NoMatch, this, Guarded(this, &TFmSearchWork::NoMatch));
    UpdateMsg();
    ShowWorkState(FParts, FWork.get());
}

void TFmSearchWork::ActionStartExecute()
{
    if (FWork)
        StartWork(FParts, *FWork, TFmSearchWorkTexts::Text(&TFmSearchWorkTexts::msgErrOpenCom),
                  TFmSearchWorkTexts::Text(&TFmSearchWorkTexts::msgErr));
}

void TFmSearchWork::ActionStopExecute()
{
    if (!FWork)
        return;
    FWork->Stop();
    // The commands are refreshed right after Stop so they follow the work's new state.
    ShowWorkState(FParts, FWork.get());
}

void TFmSearchWork::ActionSettingExecute()
{
    // Settings are only edited while bound and idle.
    if (!FWork || FWork->IsWorking())
        return;
    TFmSearchSet settings(this);
    // The dialog gets the same set and document the work was built on.
    settings.SetData(*FSet, *FDocument, FLink);
    // Saving happens only for an accepted dialog with a main window link; otherwise nothing is
    // saved here.
    if (DialogRunner().Exec(settings) == QDialog::Accepted && FLink)
        FLink->SaveDocumentMute();
}

void TFmSearchWork::ActionExitExecute()
{
    // close() goes through closeEvent, so the refusal while working applies here as well.
    close();
}

bool TFmSearchWork::RefuseWhileWorking()
{
    return ::RefuseWhileWorking(FWork.get(), TFmSearchWorkTexts::Text(&TFmSearchWorkTexts::msgStopWork), windowTitle());
}

void TFmSearchWork::closeEvent(QCloseEvent *event)
{
    if (RefuseWhileWorking()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    TQuibForm::closeEvent(event);
}

void TFmSearchWork::reject()
{
    if (!RefuseWhileWorking())
        TQuibForm::reject();
}

void TFmSearchWork::NoMatch(TCodeSource source)
{
    const TFmSearchWorkTexts t = TFmSearchWorkTexts::Current();
    // A miss from the keyboard is captioned with the window title; a miss from any other source
    // gets msgErr.
    ShowMsgLang(t.msgNoMatch, source == TCodeSource::Keyboard ? windowTitle() : t.msgErr, UiLanguageID());
}

void RunSearchWork(TLabelPrint &document, QWidget *parent)
{
    TFmSearchWork window(parent);
    // The dynamic_cast gives null unless the parent is a TMainDesignLink; then accepted settings
    // are not saved.
    window.SetData(document.FLabelSearchSet, document, dynamic_cast<TMainDesignLink *>(parent));
    DialogRunner().Exec(window);
}
