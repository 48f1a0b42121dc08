#pragma once
// A document with one text item 20 mm wide and 5 mm high at (10, 5) mm, a notifier that
// counts what it was told, and the text frame bound to the item in a shown, active window.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "designer/base/DesignEvents.h"
#include "designer/frames/TextFrame.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "tests/support/TestSupport.h"

namespace brxtest {

inline TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

struct TTextFrameHarness {
    TLabelPrint doc;
    TDesignEvents events;
    TFrmTextProp frame{&events};
    TLabelText *text = nullptr;
    QSignalSpy itemsChanged{&events, &TDesignEvents::ItemsChanged};

    TTextFrameHarness()
    {
        auto item = std::make_unique<TLabelText>(&doc);
        text = static_cast<TLabelText *>(doc.AddItem(std::move(item)));
        text->SetAutoWidth(false);
        text->SetAutoHeight(false);
        Place(10, 5, 20, 5);
        // The placed item is the state an undo goes back to.
        doc.SaveCurState();
        doc.IsModified = false;
        frame.Bind(doc, text);
        frame.UpdateShow();
        itemsChanged.clear();
    }
    void Place(double left, double top, double width, double height)
    {
        text->SetLeft(Mm(left));
        text->SetTop(Mm(top));
        text->SetWidth(Mm(width));
        text->SetHeight(Mm(height));
    }
    void ShowActive()
    {
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    // Types into the entry (replacing its text) and presses Enter.
    static void Enter(QLineEdit *edit, const QString &typed)
    {
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace brxtest
