#pragma once
#include <QString>

// Plays the program's embedded sound of that name (names compare without regard to case)
// without waiting; a second call while one plays replaces it. Nothing happens for a name
// we do not have, or on a machine without a sound device.
void PlayWaveResource(const QString &name);
// The resource path of an embedded sound; empty when there is none of that name.
QString WaveResourcePath(const QString &name);
