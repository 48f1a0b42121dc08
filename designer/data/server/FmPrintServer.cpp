#include "designer/data/server/FmPrintServer.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/server/PrintJob.h"
#include "data/server/ServerSocket.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/server/FmPathItemList.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Log.h"
#include "platform/AppError.h"
#include "platform/AutoStart.h"

namespace {

// The start-up probe waits no longer than this for something to accept on the port.
constexpr int kProbeMs = 1000;
// The list keeps the newest lines; the log file keeps them all.
constexpr int kMaxLogLines = 10000;

} // namespace

TFmPrintServer::TFmPrintServer(QWidget *mainWindow, bool hasFilePara, TGSET *settings, TPrintServerOptions options,
                               QWidget *parent)
    : TQuibForm(parent, TBorderStyle::bsSizeable), AutoRunCommand(QCoreApplication::applicationFilePath()),
      FSettings(settings)
{
    if (!options.Settings)
        options.Settings = settings;
    FServer = std::make_unique<TPrintServer>(std::move(options));

    auto *layout = new QVBoxLayout(Client());
    auto *bar = new QHBoxLayout;
    labPort = new QLabel(Client());
    txtPort = new TWholeSpinBox(Client());
    txtPort->setRange(0, 65535);
    txtPort->setValue(10086);
    txtPort->setMinimumWidth(90);
    bar->addWidget(labPort);
    bar->addWidget(txtPort);
    ActStart = new QAction(this);
    ActStop = new QAction(this);
    ActSetting = new QAction(this);
    for (QAction *action : {ActStart, ActStop, ActSetting}) {
        auto *button = new QToolButton(Client());
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addStretch();
    layout->addLayout(bar);
    cbAutoRun = new QCheckBox(Client());
    layout->addWidget(cbAutoRun);
    txtRec = new QPlainTextEdit(Client());
    txtRec->setReadOnly(true);
    txtRec->setMaximumBlockCount(kMaxLogLines);
    layout->addWidget(txtRec);
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.4);

    // Starting can fail (port in use, below 1000) and writing the settings can fail (a
    // read-only folder): each handler reports and returns instead of throwing into Qt.
    ConnectGuarded(ActStart, &QAction::triggered, this, &TFmPrintServer::ActStartExecute);
    ConnectGuarded(ActStop, &QAction::triggered, this, &TFmPrintServer::ActStopExecute);
    ConnectGuarded(ActSetting, &QAction::triggered, this, &TFmPrintServer::ActSettingExecute);
    ConnectGuarded(txtPort, &QSpinBox::valueChanged, this, &TFmPrintServer::txtPortPropertiesEditValueChanged);
    ConnectGuarded(this, &TFmPrintServer::LogArrived, this, &TFmPrintServer::AppendLog, Qt::QueuedConnection);
    FServer->SetLogSink([this](const QString &text) {
        emit LogArrived(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), text);
    });
    StartUp(mainWindow, hasFilePara);
}

TFmPrintServer::~TFmPrintServer()
{
    // Connection threads finish before anything they report to goes away.
    FServer->Stop();
}

TGSET *TFmPrintServer::Settings() const
{
    return FSettings ? FSettings : gSet;
}

void TFmPrintServer::StartUp(QWidget *mainWindow, bool hasFilePara)
{
    TGSET *settings = Settings();
    const bool autoRun = settings && settings->AutoRun == QLatin1String("1");
    if (settings) {
        const QSignalBlocker quiet(txtPort);
        txtPort->setValue(settings->SvrPort);
        cbAutoRun->setChecked(autoRun);
    }
    // Attached only now, so showing the stored value writes nothing.
    ConnectGuarded(cbAutoRun, &QCheckBox::clicked, this, &TFmPrintServer::cbAutoRunClick);
    UpdateMsg();
    if (autoRun && !ProbeLocalPort(txtPort->value(), kProbeMs)) {
        // Nobody is at the desk while the program starts with the session: a server that
        // cannot start says why in its log instead of a message box.
        try {
            ActStartExecute();
        } catch (const std::exception &e) {
            LogMsg_self(ErrorMessage(e));
        }
    }
    if (autoRun && FServer->Listening() && !hasFilePara && mainWindow) {
        mainWindow->showMinimized();
        mainWindow->hide();
    }
    UpdateState();
}

void TFmPrintServer::ActStartExecute()
{
    FServer->Start(txtPort->Committed(labPort->text()));
    UpdateState();
}

void TFmPrintServer::ActStopExecute()
{
    FServer->Stop();
    UpdateState();
}

void TFmPrintServer::ActSettingExecute()
{
    if (!FPathItemList)
        FPathItemList = std::make_unique<TFmPathItemList>(Settings(), this);
    if (TGSET *settings = Settings())
        FPathItemList->SetList(&settings->PathItems);
    DialogRunner().Exec(*FPathItemList);
}

void TFmPrintServer::cbAutoRunClick()
{
    const bool on = cbAutoRun->isChecked();
    if (TGSET *settings = Settings()) {
        settings->AutoRun = on ? QStringLiteral("1") : QStringLiteral("0");
        settings->WriteSetting();
    }
    SetAutoRun(QStringLiteral("Brindomex"), AutoRunCommand, on);
}

void TFmPrintServer::txtPortPropertiesEditValueChanged()
{
    if (TGSET *settings = Settings()) {
        settings->SvrPort = txtPort->value();
        settings->WriteSetting();
    }
}

void TFmPrintServer::UpdateState()
{
    const bool listening = FServer->Listening();
    txtPort->setEnabled(!listening);
    ActStart->setEnabled(!listening);
    ActStop->setEnabled(listening);
}

void TFmPrintServer::CheckSNValue(const TLabelSN &aLabelSN, const QString &ValueCur) const
{
    ::CheckSNValue(aLabelSN, ValueCur, FTexts);
}

void TFmPrintServer::LogMsg_self(const QString &sMsg)
{
    if (gLog)
        gLog->WriteString(sMsg);
    AppendLog(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), sMsg);
}

void TFmPrintServer::AppendLog(const QString &time, const QString &text)
{
    txtRec->appendPlainText(time + QLatin1Char(' ') + text);
}

void TFmPrintServer::UpdateMsg()
{
    FTexts = TPrintServerTexts::FromSection(CurrentLang().Section(QStringLiteral("FmPrintServer")));
    FServer->SetTexts(FTexts);
    setWindowTitle(FTexts.Title);
    labPort->setText(FTexts.Port);
    ActStart->setText(FTexts.ActionStart);
    ActStop->setText(FTexts.ActionStop);
    ActSetting->setText(FTexts.ActionSetting);
    cbAutoRun->setText(FTexts.AutoRun);
    if (FPathItemList)
        FPathItemList->UpdateMsg();
}
