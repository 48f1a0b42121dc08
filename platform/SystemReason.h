#pragma once
// Why the system refused an operation, in the user's language. The system's and the
// libraries' own words (strerror, a file's errorString) follow the desktop's locale, and are
// English as a rule, whatever language the user chose in the program: a user who reads Korean
// read "XML 형식 오류: Start-end tags mismatch". These give texts of our own instead
// (SystemReasonTexts.h); scripts/check-literals reports a library's message on its way to the
// user.
#include <QFileDevice>
#include <QString>

class QIODevice;
class QProcess;

// The reason for a system error number (errno): a text of our own for the errors a user can act
// on, the error's name (EXDEV) in a text of our own for the rest.
QString SystemReason(int error);

// What a file was being used for when it failed.
enum class TFileUse { Read, Write, Remove };

// Why `fileName` could not be used so, as the file system shows it now: it or its folder does
// not exist, it is a folder, it may not be read or written, the disk is read-only or full.
// Where the file system shows nothing, `error` (Qt's report of the failed operation) tells a
// device that failed while reading or writing; anything else is the system's refusal.
QString FileReason(const QString &fileName, TFileUse use, QFileDevice::FileError error = QFileDevice::UnspecifiedError);
// The same for a file Qt failed on, by its name and its error.
QString FileReason(const QFileDevice &file, TFileUse use);
// The same for any device: a file's reason, the system's refusal for another device.
QString DeviceReason(const QIODevice &device, TFileUse use);

// Why a program run as a process did not do its work: it could not be started, it crashed, it
// did not end in time, or it ended with an exit code other than 0 (named).
QString ProgramReason(const QProcess &process);
