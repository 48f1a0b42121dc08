#include "app/Program.h"

#include <QTextStream>

#include "app/BrindomexApp.h"
#include "designer/data/server/FmPrintServer.h"
#include "designer/main/FmMainDesign.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Log.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

TFmMainDesign *FmMainDesign = nullptr;

TProgram::TProgram(QString fileParameter) : FFileParameter(std::move(fileParameter))
{
}

TProgram::~TProgram()
{
    Release();
}

void TProgram::Create()
{
    FLog = std::make_unique<TLog>();
    gLog = FLog.get();
    FSet = std::make_unique<TGSET>(DataPath(QStringLiteral("Setting.ini")));
    gSet = FSet.get();
    FLang = std::make_unique<TGLang>();
    gLang = FLang.get();

    FDmBar = std::make_unique<TdmBar>();
    dmBar = FDmBar.get();
    try {
        FDmBar->DataModuleCreate();
    } catch (const std::exception &error) {
        // The record table is open by now; the program goes on without the local database.
        ReportAppError(ErrorMessage(error));
    }

    // The main window opens the command line's file (or a new document), loads the language
    // file the settings name and applies its texts; the print-server window then reads its
    // HasFilePara and may hide it.
    FMainDesign = std::make_unique<TFmMainDesign>(FFileParameter);
    FmMainDesign = FMainDesign.get();
    QWidget *mainWindow = FMainDesign.get();
    const bool hasFilePara = FMainDesign->HasFilePara();

    QTextStream out(stdout);
    const QString languageFile =
        FindDeliveredFile(QStringLiteral("Language/") + TGLang::LanguageFileName(gSet->Language));
    out << "Brindomex " << QStringLiteral(PROJECT_VERSION_TEXT) << "\n"
        << "data root:  " << DataRoot() << "\n"
        << "log folder: " << gLog->LogPath() << "\n"
        << "settings:   " << gSet->FileName() << "\n"
        << "language:   " << gSet->Language << " (id " << gLang->langID << ", "
        << (languageFile.isEmpty() ? QStringLiteral("built-in texts") : languageFile) << ")\n";
    if (!FFileParameter.isEmpty())
        out << "label file: " << FFileParameter << "\n";
    out.flush();
    gLog->WriteString(QStringLiteral("Brindomex started"), gSet->Language);

    FFmPrintServer = std::make_unique<TFmPrintServer>(mainWindow, hasFilePara);
    FMainDesign->SetPrintServerWindow(FFmPrintServer.get());
}

void TProgram::ShowMainWindow()
{
    const bool sentAway = FMainDesign->isHidden() && (FMainDesign->windowState() & Qt::WindowMinimized);
    // Hidden only where a tray icon leads back to it.
    if (sentAway && FMainDesign->TrayIcon)
        FMainDesign->hide();
    else if (sentAway)
        FMainDesign->showMinimized();
    else
        FMainDesign->show();
}

void TProgram::Release()
{
    if (FFmPrintServer)
        FFmPrintServer->Server().Stop();
    FmMainDesign = nullptr;
    if (FMainDesign)
        FMainDesign->SetPrintServerWindow(nullptr);
    FFmPrintServer.reset();
    FMainDesign.reset();
    dmBar = nullptr;
    FDmBar.reset();
    gLang = nullptr;
    FLang.reset();
    gSet = nullptr;
    FSet.reset();
    gLog = nullptr;
    FLog.reset();
}
