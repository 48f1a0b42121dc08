#pragma once
// Reading the settings of the line, shape and grid items back from a label file: a missing
// element, and one that does not read as a number, gives the kind's own read default.
#include <QString>

#include "engine/foundation/Fixed.h"
#include "engine/foundation/XmlNode.h"

// Millimetres in either decimal form ("0.5" or "0,5").
TFixed ReadFixedSon(const TXmlNode &node, const QString &name, TFixed fallback);
// A whole number by the program's whole-number rule.
int ReadIntSon(const TXmlNode &node, const QString &name, int fallback);
// Only "1" is true.
bool ReadBoolSon(const TXmlNode &node, const QString &name, bool fallback);
