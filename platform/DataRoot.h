#pragma once
// Where the program keeps the files it writes "beside the program": Setting.ini, the Log
// folder, quib.db3, label_file, tmp.qzd. That is the program's folder when it is writable
// (a portable install, or a build tree), else the folder "brindomex" in the user's XDG
// data home, so an install under /usr still starts.
#include <QString>
#include <QStringList>

// The data root, without a trailing separator; created when missing.
QString DataRoot();
// Points the data root somewhere else (tests, or the BRINDOMEX_DATA_ROOT variable).
void SetDataRoot(const QString &path);
// The folder of the running program.
QString ProgramDir();
// DataRoot() + "/" + relative.
QString DataPath(const QString &relative);

// The path of `name` inside `dir`, matched without regard to letter case when no file of
// exactly that name is there; `dir` + "/" + `name` when nothing matches.
QString FindFileNoCase(const QString &dir, const QString &name);
// Folders searched for files delivered with the program (language files, manuals): the data
// root first, then the program's folder, each once.
QStringList DeliveredFileDirs();
// The first existing `relative` path (matched without regard to case, folder by folder)
// in DeliveredFileDirs(); empty when there is none.
QString FindDeliveredFile(const QString &relative);
