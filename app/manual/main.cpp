// brx_manual README.md "heading" title output.pdf [output.pdf ...]
// Writes the README's section of that heading as the user's manual, under every name given.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include "app/manual/ManualPdf.h"
#include "platform/AppError.h"

int main(int argc, char *argv[])
{
    // Fonts and pictures need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        err << "usage: brx_manual README.md heading title output.pdf [output.pdf ...]\n";
        return 2;
    }
    QFile readme(args[1]);
    if (!readme.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    const QString section = GuideSection(QString::fromUtf8(readme.readAll()), args[2]);
    if (section.isEmpty()) {
        err << args[1] << " has no section \"" << args[2] << "\"\n";
        return 1;
    }
    try {
        WriteManualPdf(section, QFileInfo(args[1]).absolutePath(), args[3], args.mid(4));
    } catch (const std::exception &error) {
        err << ErrorMessage(error) << "\n";
        return 1;
    }
    return 0;
}
