#pragma once
// The program's one logger: time-stamped lines, one UTF-8 file (with byte-order mark) per
// hour in the folder "Log" of the data root. Every line opens, appends and closes its file
// under one lock, so lines of different threads never interleave, a line is on disk when the
// call returns, and the change of hour needs no timer.
//
// A log that cannot be written never stops the work it describes: the write reports false
// and the first failure is told once on standard error.
#include <QDateTime>
#include <QString>
#include <functional>
#include <mutex>

class TLog {
public:
    using TClock = std::function<QDateTime()>;

    // Logs into DataRoot() + "/Log/".
    TLog();
    // Logs into `baseFolder` + "/Log/".
    explicit TLog(const QString &baseFolder);

    QString GetFileName() const;                                  // the current hour's file
    bool WriteString(const QString &sTxt);                        // nothing for an empty text
    bool WriteString(const QString &sTxt1, const QString &sTxt2); // always writes
    bool WriteStringNoTime(const QString &sTxt);                  // always writes

    bool HasMSec() const { return _has_msec; }
    void SetHasMSec(bool value) { _has_msec = value; }
    QString LogPath() const { return _logPath; }
    // Tests set the time the logger sees.
    void SetClock(TClock clock) { FClock = std::move(clock); }

private:
    bool WriteLine(const QString &line, bool timed);
    QString FileNameFor(const QDateTime &now) const;

    QString _logPath; // ends with "/"
    QString _sFileName;
    bool _has_msec = false;
    TClock FClock;
    std::mutex FLock;
    bool FReportedFailure = false;
};

// The program's logger; set by the program block, null before.
extern TLog *gLog;
