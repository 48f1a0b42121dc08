#pragma once
// The name proposed for a new list row: the stem followed by the row count plus one, or the
// next number above it when a row already has that name, so two rows never share a name
// (placeholders find parameters and serial numbers by name, the first match winning).
#include <QString>
#include <QStringList>

QString ProposedName(const QString &stem, const QStringList &names);
