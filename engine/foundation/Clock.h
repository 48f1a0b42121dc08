#pragma once
// The time and the GUIDs the engine prints. Dates in labels, GUID placeholders and print
// times come from here, so a test can fix them.
#include <QDateTime>
#include <QString>
#include <functional>

QDateTime CurrentDateTime();
void SetClock(std::function<QDateTime()> clock); // an empty function restores the real clock
// A new GUID in text form without braces ("8C1F...-..."), upper case as Windows writes it.
QString NewGuidText();
void SetGuidSource(std::function<QString()> source); // an empty function restores the real one
