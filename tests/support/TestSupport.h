#pragma once
// Small helpers shared by the test programs.
#include <QByteArray>
#include <QString>
#include <functional>

namespace brxtest {

// Whole content of a file; empty when it cannot be read.
QByteArray ReadAll(const QString &path);
// Writes bytes to a file, creating folders; fails the current test when it cannot.
void WriteAll(const QString &path, const QByteArray &bytes);
// Path of a file below tests/fixtures.
QString Fixture(const QString &relative);
// A fresh folder below the test program's data root, removed with the process.
QString FreshDir(const QString &name);
// Runs the event loop until the condition holds or `ms` have passed; whether it holds. (Qt's
// QTRY macros report to QTest, not to GoogleTest: wait with this and let the test expect.)
bool WaitFor(const std::function<bool()> &condition, int ms = 5000);

} // namespace brxtest
