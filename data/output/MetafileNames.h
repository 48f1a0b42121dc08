#pragma once
// File names for one metafile per record, made from the record's first field. The field is
// data, not a path: separators, "." and ".." and control characters must not lead outside
// the chosen folder, and two records with the same text must not overwrite each other.
#include <QSet>
#include <QString>

// The text as one file-name stem: "/", "\\" and control characters become "_"; an empty
// text, "." and ".." become "_".
QString SafeFileStem(const QString &text);

class TUniqueFileNames {
public:
    // stem + ending, or stem + " (2)" + ending and so on when that name was given already;
    // compared without regard to letter case, as some file systems do.
    QString Next(const QString &stem, const QString &ending);

private:
    QSet<QString> FGiven;
};
