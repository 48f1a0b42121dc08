/*
 * Hands out the time and new GUID texts, from a replaceable source or else the system clock and a
 * fresh QUuid.
 */
#include "engine/foundation/Clock.h"

#include <QMutex>
#include <QUuid>

namespace {
QMutex gClockMutex;
std::function<QDateTime()> gClock; // guarded by gClockMutex
std::function<QString()> gGuid;    // guarded by gClockMutex
} // namespace

QDateTime CurrentDateTime()
{
    // Sources run with the non-recursive mutex held, so one that calls back into this file
    // deadlocks.
    QMutexLocker lock(&gClockMutex);
    return gClock ? gClock() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&gClockMutex);
    gClock = std::move(clock);
}

QString NewGuidText()
{
    QMutexLocker lock(&gClockMutex);
    if (gGuid)
        return gGuid();
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void SetGuidSource(std::function<QString()> source)
{
    QMutexLocker lock(&gClockMutex);
    gGuid = std::move(source);
}
