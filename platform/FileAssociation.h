#pragma once
// Opening label files (*.qzd) from the desktop. On Windows this is a file type in the
// registry; on the free desktops it is three things in the user's XDG folders:
//  - a shared-mime-info package that gives *.qzd its own MIME type,
//  - an application entry whose Exec passes the file as one argument (%f), so that a path
//    with blanks is not split,
//  - that entry as the type's default in mimeapps.list (other defaults kept).
// The desktop's caches are refreshed with update-mime-database and update-desktop-database
// when they are installed. Removing takes away only what associating wrote.
#include <QString>

inline constexpr QLatin1StringView kLabelMimeType("application/x-brindomex-label");
inline constexpr QLatin1StringView kLabelDesktopId("brindomex-label.desktop");

// Associates *.qzd with `program`; a second call leaves the same files. Raises EAppError
// when a file cannot be written or a cache refresh fails.
void LinkLabelFiles(const QString &program);
// Removes the association; nothing registered is not an error. Raises EAppError when a file
// of ours cannot be removed or rewritten.
void UnlinkLabelFiles();

// mimeapps.list's text with `desktopId` as `mimeType`'s default in the group
// "[Default Applications]" (made when missing), or, with `set` false, with `desktopId`
// taken out of that default. Every other line stays as it was.
QString MimeAppsWithDefault(const QString &text, const QString &mimeType, const QString &desktopId, bool set);
