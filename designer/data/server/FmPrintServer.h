#pragma once
// The print-server window: the port, start and stop, the switch that starts the server
// (and the program) with the user's session, the short-name list, and the log of what the
// server did. The server itself (TPrintServer) has no widgets; this window drives it from
// the GUI thread, and log lines that connection threads produce reach the list through a
// queued signal, never by touching a widget from another thread.
//
// Created once at start-up; closing it only hides it.
#include <QString>
#include <memory>

#include "data/server/PrintServer.h"
#include "designer/base/QuibForm.h"

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TFmPathItemList;
class TLabelSN;
class TWholeSpinBox;

class TFmPrintServer : public TQuibForm {
    Q_OBJECT
public:
    // `mainWindow` is minimised and hidden when auto-run started the server and no label
    // file was named on the command line (`hasFilePara`). `settings`: null uses the
    // program's. The options reach the server (tests give a print system and limits).
    TFmPrintServer(QWidget *mainWindow, bool hasFilePara, TGSET *settings = nullptr, TPrintServerOptions options = {},
                   QWidget *parent = nullptr);
    ~TFmPrintServer() override;

    void ActStartExecute();
    void ActStopExecute();
    void ActSettingExecute();
    void cbAutoRunClick();
    void txtPortPropertiesEditValueChanged();
    void UpdateState();
    // Raises when ValueCur may not become the serial number's current value.
    void CheckSNValue(const TLabelSN &aLabelSN, const QString &ValueCur) const;
    // A log line: "hh:mm:ss text" in the list, the text alone in the log file.
    void LogMsg_self(const QString &sMsg);
    void UpdateMsg();

    bool IsListening() const { return FServer->Listening(); }
    TPrintServer &Server() { return *FServer; }
    TFmPathItemList *PathItemList() const { return FPathItemList.get(); }
    // The autostart entry's command: the program's full path.
    QString AutoRunCommand;

    TWholeSpinBox *txtPort = nullptr;
    QCheckBox *cbAutoRun = nullptr;
    QPlainTextEdit *txtRec = nullptr;
    QAction *ActStart = nullptr;
    QAction *ActStop = nullptr;
    QAction *ActSetting = nullptr;

signals:
    // Emitted on any thread; connected queued to the window's own list.
    void LogArrived(const QString &time, const QString &text);

private:
    void StartUp(QWidget *mainWindow, bool hasFilePara);
    void AppendLog(const QString &time, const QString &text);
    TGSET *Settings() const;

    TGSET *FSettings;
    std::unique_ptr<TPrintServer> FServer;
    std::unique_ptr<TFmPathItemList> FPathItemList;
    QLabel *labPort = nullptr;
    TPrintServerTexts FTexts;
};
