#include "app/Program.h"

#include <QTextStream>

#include "app/BrindomexApp.h"
#include "data/ui/server/FmPrintServer.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Log.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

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

    // ---- main window: created here once it exists ------------------------------------
    // It will open FFileParameter (or a new document), load the language file named by the
    // settings and apply its texts; the print-server window below then reads its
    // HasFilePara and may hide it. Until then the language is chosen here.
    const QString languageError = gLang->SelectLanguage(gSet->Language);
    QWidget *mainWindow = nullptr;
    const bool hasFilePara = !FFileParameter.isEmpty();
    // -------------------------------------------------------------------------------------

    QTextStream out(stdout);
    const QString languageFile =
        FindDeliveredFile(QStringLiteral("Language/") + TGLang::LanguageFileName(gSet->Language));
    out << "Brindomex " << QStringLiteral(PROJECT_VERSION_TEXT) << "\n"
        << "data root:  " << DataRoot() << "\n"
        << "log folder: " << gLog->LogPath() << "\n"
        << "settings:   " << gSet->FileName() << "\n"
        << "language:   " << gSet->Language << " (id " << gLang->langID << ", "
        << (languageFile.isEmpty() ? QStringLiteral("built-in texts") : languageFile) << ")\n";
    if (hasFilePara)
        out << "label file: " << FFileParameter << "\n";
    if (!languageError.isEmpty())
        out << "language file not loaded: " << languageError << "\n";
    out.flush();
    gLog->WriteString(QStringLiteral("Brindomex started"), gSet->Language);

    FFmPrintServer = std::make_unique<TFmPrintServer>(mainWindow, hasFilePara);
}

void TProgram::Release()
{
    if (FFmPrintServer)
        FFmPrintServer->Server().Stop();
    FFmPrintServer.reset();
    dmBar = nullptr;
    FDmBar.reset();
    gLang = nullptr;
    FLang.reset();
    gSet = nullptr;
    FSet.reset();
    gLog = nullptr;
    FLog.reset();
}
