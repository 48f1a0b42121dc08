#pragma once
// Items by class name: the label file names each item element after its class.
#include <QString>
#include <QStringList>
#include <memory>

class TLabelItem;
class TLabelPrint;

// The item classes this program knows, in the order the designer offers them. Their names
// are spelled once, in the factory; whatever keys on a class (the designer's frames and their
// captions) names it through this list.
enum class TItemClass { Text, Bar1D, Bar2D, Line, Rect, Convert, Grid, Pic, Pdf };

// The class name the label file and ClassName() use for the class.
QString ItemClassName(TItemClass itemClass);
// A new item of the class, owned by `owner`; null for a name that is no item class (the
// loader skips such elements). Names compare exactly.
std::unique_ptr<TLabelItem> CreateLabelItem(const QString &className, TLabelPrint *owner);
// The names of every item class, in the list's order.
QStringList LabelItemClassNames();
