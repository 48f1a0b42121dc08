// The program block. Creates the program-wide objects in their fixed order (logger,
// settings, language texts) and releases them in reverse, the logger last, so every other
// object can still log while it goes.
#include <QCoreApplication>
#include <QTextStream>
#include <memory>

#include "engine/GLang.h"
#include "engine/GSet.h"
#include "engine/Log.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brindomex"));
    QTextStream out(stdout);
    try {
        auto log = std::make_unique<TLog>();
        gLog = log.get();
        auto settings = std::make_unique<TGSET>(DataPath(QStringLiteral("Setting.ini")));
        gSet = settings.get();
        auto lang = std::make_unique<TGLang>();
        gLang = lang.get();

        const QString languageError = gLang->SelectLanguage(gSet->Language);
        const QString languageFile = FindDeliveredFile(QStringLiteral("Language/") + TGLang::LanguageFileName(gSet->Language));
        out << "Brindomex " << QStringLiteral(PROJECT_VERSION_TEXT) << "\n"
            << "data root:  " << DataRoot() << "\n"
            << "log folder: " << gLog->LogPath() << "\n"
            << "settings:   " << gSet->FileName() << "\n"
            << "language:   " << gSet->Language << " (id " << gLang->langID << ", "
            << (languageFile.isEmpty() ? QStringLiteral("built-in texts") : languageFile) << ")\n";
        if (!languageError.isEmpty())
            out << "language file not loaded: " << languageError << "\n";
        gLog->WriteString(QStringLiteral("Brindomex started"), gSet->Language);
        out.flush();

        gLang = nullptr;
        lang.reset();
        gSet = nullptr;
        settings.reset();
        gLog = nullptr;
        log.reset();
    } catch (const EAppError &error) {
        QTextStream(stderr) << "brindomex: " << error.Message() << "\n";
        return 1;
    }
    return 0;
}
