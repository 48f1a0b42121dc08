#pragma once
// The objects that live for the whole run, created in their fixed order and released in a
// safe one: the server stops and its threads end before the windows go, the windows before
// the data module, and the logger last, so everything can still log while it goes.
#include <QString>
#include <memory>

class TLog;
class TGSET;
class TGLang;
class TdmBar;
class TFmPrintServer;
class TFmMainDesign;

// The main window of the run; null before it exists and after it is gone.
extern TFmMainDesign *FmMainDesign;

class TProgram {
public:
    // `fileParameter`: the command line's label file (the arguments joined by blanks).
    explicit TProgram(QString fileParameter);
    ~TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    // Logger, settings, language texts, data module, windows. Raises EAppError when the
    // settings cannot be read or written (nothing can start then).
    void Create();
    // Releases everything in the safe order (also done by the destructor).
    void Release();

    const QString &FileParameter() const { return FFileParameter; }
    TFmPrintServer *PrintServerWindow() const { return FFmPrintServer.get(); }
    TFmMainDesign *MainWindow() const { return FMainDesign.get(); }
    // Shows the main window as the start left it: hidden in the tray where the print server
    // sent it there, minimised where no tray leads back to it, otherwise normally.
    void ShowMainWindow();

private:
    QString FFileParameter;
    std::unique_ptr<TLog> FLog;
    std::unique_ptr<TGSET> FSet;
    std::unique_ptr<TGLang> FLang;
    std::unique_ptr<TdmBar> FDmBar;
    std::unique_ptr<TFmMainDesign> FMainDesign;
    std::unique_ptr<TFmPrintServer> FFmPrintServer;
};
