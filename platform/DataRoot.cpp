/*
 * Decides where the program keeps its data and finds the files delivered with it. The data root is
 * worked out on first use and kept under a mutex. SetDataRoot can replace it, and each read
 * creates it. Delivered files are looked for in the data root, then in the program folder,
 * matching each path segment without regard to case.
 */
#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

QMutex gRootMutex;
QString gRoot; // guarded by gRootMutex

bool IsWritableDir(const QString &dir)
{
    QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

QString DefaultRoot()
{
    const QByteArray fromEnv = qgetenv("BRINDOMEX_DATA_ROOT");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(fromEnv));
    const QString programDir = ProgramDir();
    if (!programDir.isEmpty() && IsWritableDir(programDir))
        return programDir;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(home + QStringLiteral("/brindomex"));
}

} // namespace

QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (or without one) /proc tells the same.
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    // The link target of the running executable is the program file itself, so its absolutePath is
    // the program folder; without /proc the answer is empty.
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QString();
}

QString DataRoot()
{
    QMutexLocker lock(&gRootMutex);
    if (gRoot.isEmpty())
        gRoot = DefaultRoot();
    // This runs on every call, so a root given through SetDataRoot is created too.
    QDir().mkpath(gRoot);
    return gRoot;
}

void SetDataRoot(const QString &path)
{
    QMutexLocker lock(&gRootMutex);
    gRoot = QDir::cleanPath(path);
}

QString DataPath(const QString &relative)
{
    return DataRoot() + QLatin1Char('/') + relative;
}

QString FindFileNoCase(const QString &dir, const QString &name)
{
    const QString exact = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    // When the exact name is missing, the first listed entry equal to `name` ignoring case wins,
    // hidden entries included. With no match, the exact path is returned even though it does not
    // exist.
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + entry;
    }
    return exact;
}

QStringList DeliveredFileDirs()
{
    QStringList dirs{DataRoot()};
    const QString programDir = ProgramDir();
    // The program folder is added only when it is a different directory from the data root, so no
    // folder is searched twice.
    if (!programDir.isEmpty() && QDir(programDir) != QDir(dirs.first()))
        dirs << programDir;
    return dirs;
}

QString FindDeliveredFile(const QString &relative)
{
    // Each segment is resolved in turn under each base, so "fonts/A.ttf" can match Fonts/a.TTF.
    // The first base where the whole path exists wins; with none, the result is empty.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &base : DeliveredFileDirs()) {
        QString path = base;
        for (const QString &part : parts)
            path = FindFileNoCase(path, part);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}
