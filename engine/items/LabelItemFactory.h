#pragma once
// Items by class name: the label file names each item element after its class.
#include <QString>
#include <QStringList>
#include <memory>

class TLabelItem;
class TLabelPrint;

// A new item of the class, owned by `owner`; null for a name that is no item class (the
// loader skips such elements). Names compare exactly.
std::unique_ptr<TLabelItem> CreateLabelItem(const QString &className, TLabelPrint *owner);
// The item classes this program knows, in the order the designer offers them.
QStringList LabelItemClassNames();
