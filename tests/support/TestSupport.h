#pragma once
// Small helpers shared by the test programs.
#include <QByteArray>
#include <QString>

namespace brxtest {

// Whole content of a file; empty when it cannot be read.
QByteArray ReadAll(const QString &path);
// Writes bytes to a file, creating folders; fails the current test when it cannot.
void WriteAll(const QString &path, const QByteArray &bytes);
// Path of a file below tests/fixtures.
QString Fixture(const QString &relative);
// A fresh folder below the test program's data root, removed with the process.
QString FreshDir(const QString &name);

} // namespace brxtest
