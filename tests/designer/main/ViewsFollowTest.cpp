// The views follow the document whatever changed it: the panel is bound to the current item
// after any way of choosing it, shows the values the item has after it re-measured or
// turned, the rulers' origin follows the zoom and a new document, undo gives back a frame
// edit, and a label file named at start is shown fitted to the settled window.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/frames/Bar1DFrame.h"
#include "designer/frames/ShapeFrames.h"
#include "designer/frames/TextFrame.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelRect.h"
#include "engine/items/LabelText.h"
#include "tests/designer/main/PanelHarness.h"

using namespace brxtest;

namespace {

QPoint PixelOf(const TMainWithItems &m, double xMm, double yMm)
{
    const double p = m.doc.FDPI / 25.4 * m.surface.Zoom();
    return QPoint(static_cast<int>(std::nearbyint((xMm + m.doc.FLeft.ToDouble()) * p)),
                  static_cast<int>(std::nearbyint((yMm + m.doc.FTop.ToDouble()) * p)));
}

// As a user's pointer does: onto the point, then press and release without moving.
void PointAndClick(TMainWithItems &m, double xMm, double yMm)
{
    const QPoint at = PixelOf(m, xMm, yMm);
    QTest::mouseMove(&m.surface, at);
    QTest::mousePress(&m.surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&m.surface, Qt::LeftButton, {}, at);
}

// Tab from the Left entry through Top, Width and Height, as a user leaving the frame does.
void TabThroughPosition(QLineEdit *left)
{
    left->setFocus();
    QTest::qWait(0);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// At the resolution of the document open now: File › New replaces the one the harness began with.
double ScrollOrigin(const TMainWithItems &m, int scroll)
{
    return scroll / (m.window.aLabelPrint()->FDPI / 25.4 * m.surface.Zoom());
}

} // namespace

// Hover over the other item, then press without moving: the panel and the rulers must follow
// the item the press made current, and an edit in the panel must reach that item.
TEST(ViewsFollow, HoverThenPressBindsThePanelToTheClickedItem)
{
    TMainWithItems m("views-hover-press");
    // Both within the part of the label the offscreen window shows.
    TLabelItem *first = m.Add(QStringLiteral("TLabelRect"), 5, 10, 12, 10);
    TLabelItem *second = m.Add(QStringLiteral("TLabelRect"), 25, 10, 12, 10);
    PointAndClick(m, 10, 15);
    ASSERT_EQ(m.doc.CurPrintItem, first);
    PointAndClick(m, 30, 15);
    ASSERT_EQ(m.doc.CurPrintItem, second);
    auto *frame = qobject_cast<TFrmRectProp *>(m.Panel().Current());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->BoundItem(), second);
    EXPECT_EQ(frame->txtLeft->text().toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(m.Ruler(Qt::Horizontal).BlackAreaStart(), 25.0);
    frame->txtLeft->setFocus();
    frame->txtLeft->setText(QStringLiteral("30"));
    QTest::keyClick(frame->txtLeft, Qt::Key_Return);
    EXPECT_EQ(second->Left(), TFixed::FromInt(30));
    EXPECT_EQ(first->Left(), TFixed::FromInt(5));
}

// After the item changed its own size (a turn of a linear barcode, a text re-measured), a
// Tab through the size entries writes back what they show: it must be the new size.
TEST(ViewsFollow, TabAfterATurnOrARemeasureKeepsTheNewSize)
{
    TMainWithItems m("views-stale-size");
    auto *bar = static_cast<TLabelBar1D *>(m.Add(QStringLiteral("TLabelBar1D"), 10, 10, 20, 10));
    PointAndClick(m, 20, 15);
    auto *barFrame = qobject_cast<TFrmBar1DProp *>(m.Panel().Current());
    ASSERT_NE(barFrame, nullptr);
    barFrame->cbRotate->setCurrentIndex(1);
    emit barFrame->cbRotate->activated(1);
    ASSERT_EQ(bar->Width(), TFixed::FromInt(10));
    ASSERT_EQ(bar->Height(), TFixed::FromInt(20));
    EXPECT_EQ(barFrame->txtWidth->text().toDouble(), 10.0);
    TabThroughPosition(barFrame->txtLeft);
    EXPECT_EQ(bar->Width(), TFixed::FromInt(10));
    EXPECT_EQ(bar->Height(), TFixed::FromInt(20));

    auto *text = static_cast<TLabelText *>(m.Add(QStringLiteral("TLabelText"), 10, 40, 30, 8));
    text->SetText(QStringLiteral("ABC"));
    text->SetAutoWidth(true);
    text->SetAutoHeight(true);
    text->ChangeSizeByFontSize();
    PointAndClick(m, text->ItemRect().center().x(), text->ItemRect().center().y());
    ASSERT_EQ(m.doc.CurPrintItem, text);
    auto *textFrame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
    ASSERT_NE(textFrame, nullptr);
    const int row = textFrame->ckFontSize->count() - 1; // the largest size
    textFrame->ckFontSize->setCurrentIndex(row);
    emit textFrame->ckFontSize->activated(row);
    const TFixed width = text->Width(), height = text->Height();
    TabThroughPosition(textFrame->txtLeft);
    EXPECT_EQ(text->Width(), width);
    EXPECT_EQ(text->Height(), height);
}

// The rulers' origin is the scroll position in millimetres at the zoom in force.
TEST(ViewsFollow, RulerOriginFollowsZoomAndNewDocumentWhileScrolled)
{
    TMainWithItems m("views-ruler-origin");
    m.window.SetZoom(4);
    auto *box = m.window.findChild<TVecScrollBox *>();
    ASSERT_NE(box, nullptr);
    QScrollBar *h = box->horizontalScrollBar();
    QScrollBar *v = box->verticalScrollBar();
    ASSERT_GT(h->maximum(), 100);
    h->setValue(100);
    v->setValue(std::min(v->maximum(), 60));
    struct {
        const char *id;
        std::function<void()> step;
    } steps[] = {
        {"zoom in", [&] { m.window.ActionLargerExecute(); }},
        {"zoom out", [&] { m.window.ActionSmallExecute(); }},
        {"new document", [&] { m.window.ActionNewExecute(); }},
    };
    for (const auto &s : steps) {
        h->setValue(std::min(h->maximum(), 100));
        s.step();
        EXPECT_NEAR(m.Ruler(Qt::Horizontal).Start(), ScrollOrigin(m, h->value()), 1e-9) << s.id;
        EXPECT_NEAR(m.Ruler(Qt::Vertical).Start(), ScrollOrigin(m, v->value()), 1e-9) << s.id;
    }
}

// Undo after a frame edit gives the value back; typing a font name is one step, recorded
// when the entry is committed.
TEST(ViewsFollow, UndoGivesBackFrameEditsOneStepPerEntry)
{
    TMainWithItems m("views-undo-frame");
    auto *rect = static_cast<TLabelRect *>(m.Add(QStringLiteral("TLabelRect"), 10, 10, 20, 10));
    PointAndClick(m, 20, 15);
    auto *rectFrame = qobject_cast<TFrmRectProp *>(m.Panel().Current());
    ASSERT_NE(rectFrame, nullptr);
    const TFixed lineWidth = rect->LineWidth();
    rectFrame->txtLineWidth->setFocus();
    rectFrame->txtLineWidth->setText(QStringLiteral("1.5"));
    QTest::keyClick(rectFrame->txtLineWidth, Qt::Key_Return);
    ASSERT_EQ(rect->LineWidth(), TFixed::FromDouble(1.5));
    m.window.ActionUndoExecute();
    EXPECT_EQ(rect->LineWidth(), lineWidth);
    EXPECT_EQ(rectFrame->txtLineWidth->text().toDouble(), lineWidth.ToDouble()) << "the frame shows it";
    m.window.ActionReDoExecute();
    EXPECT_EQ(rect->LineWidth(), TFixed::FromDouble(1.5));

    auto *text = static_cast<TLabelText *>(m.Add(QStringLiteral("TLabelText"), 10, 40, 30, 8));
    PointAndClick(m, 20, 44);
    ASSERT_EQ(m.doc.CurPrintItem, text);
    auto *textFrame = qobject_cast<TFrmTextProp *>(m.Panel().Current());
    ASSERT_NE(textFrame, nullptr);
    const QString font = text->FontName();
    const qsizetype steps = m.doc.listContent.size();
    textFrame->txtFontName->setFocus();
    textFrame->txtFontName->lineEdit()->selectAll();
    QTest::keyClicks(textFrame->txtFontName->lineEdit(), QStringLiteral("Serif"));
    QTest::keyClick(textFrame->txtFontName->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(text->FontName(), QStringLiteral("Serif"));
    EXPECT_EQ(m.doc.listContent.size(), steps + 1);
    m.window.ActionUndoExecute();
    EXPECT_EQ(text->FontName(), font);
}

// A label file named at start is fitted to the design area the shown window really has:
// fitting again (Ctrl+9) must change nothing.
TEST(ViewsFollow, AFileNamedAtStartIsFittedToTheSettledWindow)
{
    TProgramGlobals globals(QStringLiteral("views-start-fit"));
    TScopedPrintSystem printers{RecordingPrinters(203)};
    const QString path = globals.root + QStringLiteral("/start.qzd");
    {
        TLabelPrint label;
        label.FWidth = TFixed::FromInt(100);
        label.FHeight = TFixed::FromInt(60);
        label.SaveToFile(path);
    }
    TFmMainDesign window{path};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const double shown = window.aDesigner()->Zoom();
    window.ZoomFit();
    EXPECT_DOUBLE_EQ(window.aDesigner()->Zoom(), shown);
}
