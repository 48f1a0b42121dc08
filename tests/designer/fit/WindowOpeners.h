#pragma once
// Every window of the program, each opened the way the program opens it: through the main
// window's command, the surface's double click, the data window's button or the picker
// function that the frames and the content editor call, with the parent that gesture gives
// it. A row names the window, the class that shows up, and the steps inside the windows on
// the way (the parameter list's Add opens the parameter editor, and so on). There is no
// second way to build a window here, so what the test measures is what a user meets.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "designer/base/DialogRunner.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/main/FmMainDesign.h"
#include "engine/document/LabelPrint.h"
#include "tests/designer/main/MainHarness.h"
#include "tests/designer/main/PrintHarness.h"

namespace brxtest {

// What an opener may use: the main window shown, its document and a text item on the label.
struct TOpenerContext {
    TFmMainDesign &window;
    TLabelPrint &doc;
    TFmPrintServer &server; // created beside the main window, as the program does
    // Double-clicks the surface at a point of the label, in millimetres, as a user does.
    std::function<void(double xMm, double yMm)> doubleClickAt;
    // Clicks the surface at a point of the label, in millimetres, as a user does.
    std::function<void(double xMm, double yMm)> clickAt;
};

// Whether a window is of the class `T` (list windows built on a template carry no class name
// of their own for Qt).
using TIsWindow = bool (*)(const QWidget &);
template <class T> bool Is(const QWidget &window)
{
    return dynamic_cast<const T *>(&window) != nullptr;
}

// Inside a window on the way: what the user does there; the result that the window's run
// returns (Rejected unless the way goes on only after OK).
struct TStepThrough {
    TIsWindow is;
    std::function<int(QDialog &)> act;
};

struct TWindowOpener {
    QString id;   // the row's name in the fit table
    TIsWindow is; // the window that shows (the main window for a frame in its dock)
    std::function<void(TOpenerContext &)> open;
    std::vector<TStepThrough> through;
};

const std::vector<TWindowOpener> &WindowOpeners();

// The main window of one language on a fresh data root, shown, with a text item on its label
// and a print server window beside it; it answers the dialogs on the way as the rows say and
// hands each row's window to the test once it shows.
class TWindowBench : public TDialogRunner {
public:
    // What a test reads in a window: its findings, none when all is well.
    using TInspect = std::function<QStringList(QWidget &window)>;

    TWindowBench(const QString &rootName, const QString &language);
    ~TWindowBench() override;

    // The row's window opened its way and read by `inspect` (a dialog shown first, as its run
    // shows it); "not opened" when the way did not reach it.
    QStringList Visit(const TWindowOpener &opener, const TInspect &inspect);
    TFmMainDesign &Window() { return FWindow; }

    int Exec(QDialog &dialog) override;
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }

private:
    QPoint SurfacePoint(double xMm, double yMm) const;
    void ClickAt(double xMm, double yMm);
    void DoubleClickAt(double xMm, double yMm);

    TProgramGlobals FGlobals;
    TScopedPrintSystem FPrinters{RecordingPrinters(203)};
    TFmMainDesign FWindow{QString()};
    TFmPrintServer FServer{&FWindow, true};
    const TWindowOpener *FOpener = nullptr;
    const TInspect *FInspect = nullptr;
    QStringList FFound;
    bool FRead = false;
};

} // namespace brxtest
