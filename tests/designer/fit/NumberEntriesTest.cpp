// Every number entry of every window, opened as a user opens it, is one of the program's
// number entries, so that a text put in at once goes in whole or not at all everywhere: no
// plain spin box (which reads "1,200" as a thousands mark) and no plain entry with a number
// validator (which a paste passes character by character into the validator's hands).
#include <QAbstractSpinBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "designer/base/NumericEdits.h"
#include "tests/designer/fit/WindowOpeners.h"

using namespace brxtest;

namespace {

QStringList PlainNumberEntries(QWidget &window)
{
    QStringList found;
    for (QAbstractSpinBox *box : window.findChildren<QAbstractSpinBox *>()) {
        if (!qobject_cast<TWholeSpinBox *>(box))
            found << QStringLiteral("spin box %1 (%2)").arg(box->objectName(), box->metaObject()->className());
    }
    for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        const QValidator *validator = edit->validator();
        const bool number =
            qobject_cast<const QIntValidator *>(validator) || qobject_cast<const QDoubleValidator *>(validator);
        if (number && !qobject_cast<TNumericEdit *>(edit) && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            found << QStringLiteral("entry %1 with a number validator").arg(edit->objectName());
    }
    return found;
}

} // namespace

TEST(NumberEntries, EveryWindowsNumberEntriesTakeAPasteWholeOrNotAtAll)
{
    TWindowBench bench(QStringLiteral("number-entries"), QStringLiteral("ENGLISH"));
    for (const TWindowOpener &opener : WindowOpeners()) {
        const QStringList found = bench.Visit(opener, PlainNumberEntries);
        EXPECT_TRUE(found.isEmpty()) << opener.id.toStdString() << ": "
                                     << found.join(QStringLiteral("; ")).toStdString();
    }
}
