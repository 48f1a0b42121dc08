#pragma once
// A document with one item 20 mm wide and 5 mm high at (10, 5) mm, a notifier that counts
// what it was told, and the item's frame bound to it.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <type_traits>

#include "designer/base/DesignEvents.h"
#include "designer/frames/Bar1DFrame.h"
#include "designer/frames/Bar2DFrame.h"
#include "designer/frames/BitmapFrames.h"
#include "designer/frames/GridFrame.h"
#include "designer/frames/ShapeFrames.h"
#include "designer/frames/TextFrame.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GSet.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelConvert.h"
#include "engine/items/LabelGrid.h"
#include "engine/items/LabelLine.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelRect.h"
#include "engine/items/LabelText.h"
#include "tests/support/FixedBox.h"
#include "tests/support/TestSupport.h"

namespace brxtest {

inline TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

template <class TFrame, class TItem> struct TFrameHarness {
    TLabelPrint doc;
    TDesignEvents events;
    TFrame frame{&events};
    TItem *item = nullptr;
    QSignalSpy itemsChanged{&events, &TDesignEvents::ItemsChanged};

    TFrameHarness()
    {
        item = static_cast<TItem *>(doc.AddItem(std::make_unique<TItem>(&doc)));
        // A box that keeps the size the test gives it.
        brxtest::KeepBoxAsGiven(*item);
        Place(10, 5, 20, 5);
        // The placed item is the state an undo goes back to.
        doc.SaveCurState();
        doc.IsModified = false;
        frame.Bind(doc, item);
        frame.UpdateShow();
        itemsChanged.clear();
    }
    void Place(double left, double top, double width, double height)
    {
        item->SetLeft(Mm(left));
        item->SetTop(Mm(top));
        item->SetWidth(Mm(width));
        item->SetHeight(Mm(height));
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

// The settings' interface language ("CHINESE", "ENGLISH" ...) for the scope of a test.
class TInterfaceLanguage {
public:
    explicit TInterfaceLanguage(const QString &language)
        : FSet(FDir.filePath(QStringLiteral("Setting.ini"))), FSaved(gSet)
    {
        FSet.Language = language;
        gSet = &FSet;
    }
    ~TInterfaceLanguage() { gSet = FSaved; }
    TInterfaceLanguage(const TInterfaceLanguage &) = delete;
    TInterfaceLanguage &operator=(const TInterfaceLanguage &) = delete;

private:
    QTemporaryDir FDir;
    TGSET FSet;
    TGSET *FSaved;
};

using TTextFrameHarness = TFrameHarness<TFrmTextProp, TLabelText>;
using TBar1DFrameHarness = TFrameHarness<TFrmBar1DProp, TLabelBar1D>;
using TBar2DFrameHarness = TFrameHarness<TFrmBar2DProp, TLabelBar2D>;
using TLineFrameHarness = TFrameHarness<TFrmLineProp, TLabelLine>;
using TRectFrameHarness = TFrameHarness<TFrmRectProp, TLabelRect>;
using TGridFrameHarness = TFrameHarness<TFrmGridProp, TLabelGrid>;
using TPicFrameHarness = TFrameHarness<TFrmPicProp, TLabelPic>;
using TConvertFrameHarness = TFrameHarness<TFrmConvertProp, TLabelConvert>;

} // namespace brxtest
