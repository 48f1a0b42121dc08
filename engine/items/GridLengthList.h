#pragma once
// The grid's row heights and column widths as text: millimetre values separated by ",".
//
// A comma cannot also be the decimal separator inside such a list, so lists are always
// written with "." whatever the user's locale. Files written elsewhere under a locale with a
// decimal comma hold lists such as "3,3333,3,3333"; ReadLengthList recovers those from the
// count and extent stored beside the list.
#include <QList>
#include <QString>
#include <optional>

#include "engine/foundation/Fixed.h"

// At most this many rows or columns in one grid, and no entry longer than this: enough for
// any label, and a hostile file cannot make the item allocate or draw without end.
constexpr int kMaxGridLines = 1000;
constexpr TFixed kMaxGridEntry = TFixed::FromInt(1000000);

// "10,12.5,3.3333": shortest forms with ".", joined by ",".
QString JoinLengthList(const QList<TFixed> &values);
// Every piece, blanks around it allowed, must be a length ("." or "," inside a piece cannot
// occur, since "," splits); false, leaving `values` alone, for anything else or for more
// than kMaxGridLines pieces.
bool ParseLengthList(const QString &text, QList<TFixed> *values);
// As stored in a file: a piece that is not a length counts 0, pieces beyond kMaxGridLines are
// dropped, and there is always at least one piece. When the list has more pieces than the
// stored count, holds no ".", and joining whole pieces with the fraction pieces that follow
// them gives exactly the stored count with a sum close to the stored extent, those joined
// values are the list.
QList<TFixed> ReadLengthList(const QString &text, std::optional<int> storedCount = std::nullopt,
                             std::optional<TFixed> storedExtent = std::nullopt);
// The sum; entries are bounded, so it cannot overflow.
TFixed SumLengths(const QList<TFixed> &values);
