#pragma once
// The application-wide error report: the error sound, then a message box captioned with the
// language's error word, its button in the interface language. With quiet reports on
// (automatic runs without a user) the message goes to standard error instead. Every report
// is also logged.
#include <QString>

void ReportAppError(const QString &message);
void SetQuietReports(bool quiet);
bool QuietReports();
