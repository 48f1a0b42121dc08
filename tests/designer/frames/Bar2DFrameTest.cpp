// The two-dimensional barcode frame offscreen: the symbology switch and its page, the
// re-fits of the box to the symbol, rotation, the lock, the language rows and the code-page
// buttons.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "designer/frames/Bar2DFrameTexts.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"

using brxtest::Mm;
using brxtest::TBar2DFrameHarness;

namespace {

void Choose(QComboBox *list, int row)
{
    list->setCurrentIndex(row);
    emit list->activated(row);
}

// Draws the item once, as the surface does; a text that does not encode raises.
void Draw(TLabelBar2D &bar)
{
    QImage canvas(400, 400, QImage::Format_RGB32);
    QPainter painter(&canvas);
    bar.DrawSelf(painter, TFixed(), TFixed(), 1, false);
}

// The width the item itself gives its box once it has drawn its symbol at its height: what
// a re-fit must have left.
TFixed WidthAfterDrawing(TLabelBar2D &bar)
{
    Draw(bar);
    const TFixed before = bar.Width();
    bar.AdjustWidth();
    const TFixed fitted = bar.Width();
    bar.SetWidth(before);
    return fitted;
}

// Width over height of the symbol the item draws.
double SymbolRatio(TLabelBar2D &bar)
{
    Draw(bar);
    const QSizeF natural = bar.ObjBarcode->GetRealBounds().size();
    return natural.width() / natural.height();
}

// A text long enough that its symbol is far from square in every symbology.
const QString kLongText = QStringLiteral("BRINDOMEX-2D-FRAME-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789");

} // namespace

TEST(Bar2DFrame, SwitchingSymbologyShowsItsPageAndRefitsTheWidthToTheItemsSymbol)
{
    TBar2DFrameHarness h;
    h.item->SetText(kLongText);
    h.Place(10, 5, 20, 20);
    h.item->FPDFErrorCorrection = 3;
    h.item->FPDFCompactionMode = 2;
    h.item->FPDFCodePage = 936;
    h.frame.UpdateShow();
    EXPECT_EQ(h.frame.pcBarcode->currentIndex(), bcCodeQR);

    Choose(h.frame.cb1, bcCodePDF417);
    EXPECT_EQ(h.item->FBarcodeType, bcCodePDF417);
    EXPECT_EQ(h.item->ObjBarcode->BarType(), bcCodePDF417);
    EXPECT_FALSE(h.item->ObjBarcode->ShowText());
    EXPECT_EQ(h.frame.pcBarcode->currentIndex(), 0);
    // The item's stored PDF417 settings are shown.
    EXPECT_EQ(h.frame.cmbPDFErrorCorrection->currentIndex(), 3);
    EXPECT_EQ(h.frame.cmbPDFCompactionMode->currentIndex(), 2);
    EXPECT_EQ(h.frame.txtPDFCodePage->text(), QStringLiteral("936"));
    // The height stays; the width fits the symbol of the item's own text.
    EXPECT_EQ(h.item->Height(), Mm(20));
    EXPECT_NE(h.item->Width(), Mm(20));
    EXPECT_EQ(h.item->Width(), WidthAfterDrawing(*h.item));
    EXPECT_EQ(h.frame.txtWidth->text(), ShowLength(h.item->Width()));
    EXPECT_TRUE(h.doc.IsModified);
    EXPECT_EQ(h.itemsChanged.count(), 1);

    // Back to QR: the QR page, the width of the QR symbol again.
    Choose(h.frame.cb1, bcCodeQR);
    EXPECT_EQ(h.frame.pcBarcode->currentIndex(), 2);
    EXPECT_EQ(h.item->Width(), WidthAfterDrawing(*h.item));
}

TEST(Bar2DFrame, PdfTextThatDoesNotEncodeKeepsTheBoxAndTheDrawingStillReports)
{
    TBar2DFrameHarness h;
    h.item->SetText(QString());
    h.Place(10, 5, 20, 20);
    Choose(h.frame.cb1, bcCodePDF417);
    EXPECT_EQ(h.item->FBarcodeType, bcCodePDF417);
    EXPECT_EQ(h.item->Width(), Mm(20));
    // The drawing shows the encoder's reason in the box; it never raises out of a paint.
    EXPECT_NO_THROW(Draw(*h.item));
    EXPECT_FALSE(h.item->DrawRefusal().isEmpty());
}

TEST(Bar2DFrame, OnlyTheSymbolSizeRefitsTheBox)
{
    struct {
        const char *id;
        QComboBox *TFrmBar2DProp::*list;
        int row;
        int TLabelBar2D::*field;
        bool refits;
    } cases[] = {
        {"a symbol size re-fits the width", &TFrmBar2DProp::cmbDMSymbolSize, 5, &TLabelBar2D::FDMSymbolSize, true},
        {"an encodation does not", &TFrmBar2DProp::cmbDMEncoding, 3, &TLabelBar2D::FDMEncoding, false},
        {"PDF417 error correction", &TFrmBar2DProp::cmbPDFErrorCorrection, 9, &TLabelBar2D::FPDFErrorCorrection, false},
        {"PDF417 compaction", &TFrmBar2DProp::cmbPDFCompactionMode, 3, &TLabelBar2D::FPDFCompactionMode, false},
        {"QR encoding", &TFrmBar2DProp::cmbQREncoding, 6, &TLabelBar2D::FQREncoding, false},
        {"QR error level", &TFrmBar2DProp::cmbQRErrorLevels, 3, &TLabelBar2D::FQRErrorLevels, false},
    };
    for (const auto &c : cases) {
        TBar2DFrameHarness h;
        h.item->FBarcodeType = bcCodeDataMatrix;
        // 5 is "8x32" (row 0 is automatic): a symbol about four times as wide as high.
        h.Place(10, 5, 20, 20);
        h.frame.UpdateShow();
        Choose(h.frame.*c.list, c.row);
        EXPECT_EQ(h.item->*c.field, c.row) << c.id;
        EXPECT_EQ(h.item->Height(), Mm(20)) << c.id;
        if (c.refits) {
            EXPECT_EQ(h.item->Width(), WidthAfterDrawing(*h.item)) << c.id;
            EXPECT_GT(h.item->Width(), Mm(30)) << c.id;
            EXPECT_EQ(h.frame.txtWidth->text(), ShowLength(h.item->Width())) << c.id;
        } else {
            EXPECT_EQ(h.item->Width(), Mm(20)) << c.id;
        }
        EXPECT_TRUE(h.doc.IsModified) << c.id;
        // A row outside the list stores nothing.
        emit(h.frame.*c.list)->activated((h.frame.*c.list)->count());
        EXPECT_EQ(h.item->*c.field, c.row) << c.id;
    }
}

TEST(Bar2DFrame, SizeEntriesRefitTheOtherSide)
{
    TBar2DFrameHarness h;
    h.item->FBarcodeType = bcCodeDataMatrix;
    h.item->FDMSymbolSize = 5; // 8x32
    h.Place(10, 5, 20, 20);
    h.frame.UpdateShow();
    const double ratio = SymbolRatio(*h.item);
    ASSERT_GT(ratio, 2.5);
    // Whole millimetres in the symbol's proportions.
    TBar2DFrameHarness::Enter(h.frame.txtWidth, QStringLiteral("60"));
    EXPECT_EQ(h.item->Width(), Mm(60));
    EXPECT_NEAR(h.item->Height().ToDouble(), 60 / ratio, 0.5);
    EXPECT_EQ(h.item->Height(), Mm(std::nearbyint(h.item->Height().ToDouble())));
    EXPECT_EQ(h.frame.txtHeight->text(), ShowLength(h.item->Height()));
    TBar2DFrameHarness::Enter(h.frame.txtHeight, QStringLiteral("5"));
    EXPECT_EQ(h.item->Height(), Mm(5));
    EXPECT_NEAR(h.item->Width().ToDouble(), 5 * ratio, 0.5);
    EXPECT_EQ(h.frame.txtWidth->text(), ShowLength(h.item->Width()));
    // Typing the width in force still re-fits a box that lost the symbol's proportions (a
    // new text), and that is an edit like any other.
    h.item->SetHeight(Mm(20));
    h.doc.IsModified = false;
    TBar2DFrameHarness::Enter(h.frame.txtWidth, h.frame.txtWidth->text());
    EXPECT_NEAR(h.item->Height().ToDouble(), h.item->Width().ToDouble() / ratio, 0.5);
    EXPECT_TRUE(h.doc.IsModified);
    // A size of none is refused like a non-number.
    const TFixed width = h.item->Width();
    TBar2DFrameHarness::Enter(h.frame.txtWidth, QStringLiteral("0"));
    EXPECT_EQ(h.item->Width(), width);
    EXPECT_NEAR(h.item->Height().ToDouble(), width.ToDouble() / ratio, 0.5);
}

TEST(Bar2DFrame, RotationNeverExchangesWidthAndHeight)
{
    TBar2DFrameHarness h;
    h.Place(10, 5, 30, 10);
    h.frame.UpdateShow();
    int previous = h.item->FRotation;
    for (int row : {1, 3, 2, 0, 0}) {
        h.itemsChanged.clear();
        Choose(h.frame.cbRotate, row);
        EXPECT_EQ(h.item->FRotation, row);
        EXPECT_EQ(h.item->Width(), Mm(30)) << row;
        EXPECT_EQ(h.item->Height(), Mm(10)) << row;
        // Announced when the turn changed the item; the row in force again changes nothing.
        EXPECT_EQ(h.itemsChanged.count(), row != previous ? 1 : 0) << row;
        previous = row;
    }
}

TEST(Bar2DFrame, LockCoversPositionSizeSymbologyAndRotationOnly)
{
    TBar2DFrameHarness h;
    h.doc.FIsLock = true;
    h.frame.UpdateShow();
    const struct {
        QWidget *control;
        bool enabled;
    } cases[] = {
        {h.frame.txtLeft, false},
        {h.frame.txtTop, false},
        {h.frame.txtWidth, false},
        {h.frame.txtHeight, false},
        {h.frame.cb1, false},
        {h.frame.cbRotate, false},
        {h.frame.cmbPDFErrorCorrection, true},
        {h.frame.cmbPDFCompactionMode, true},
        {h.frame.bt1, true},
        {h.frame.cmbDMSymbolSize, true},
        {h.frame.cmbDMEncoding, true},
        {h.frame.bt2, true},
        {h.frame.cmbQREncoding, true},
        {h.frame.cmbQRErrorLevels, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.control->isEnabled(), c.enabled) << c.control->metaObject()->className();
    // The settings still reach the item.
    Choose(h.frame.cmbQRErrorLevels, 2);
    EXPECT_EQ(h.item->FQRErrorLevels, 2);
    h.doc.FIsLock = false;
    h.frame.UpdateShow();
    EXPECT_TRUE(h.frame.cb1->isEnabled());
}

// The lists' words come from the language file in every language (a Portuguese or Korean
// user once read English there), and a change of language keeps the rows chosen.
TEST(Bar2DFrame, LanguageRowsFollowTheLanguageAndKeepTheChoice)
{
    const struct {
        const char *file;
        const char *automatic, *level8, *textCompaction, *alphanumeric;
    } cases[] = {
        {"english.txt", "Auto", "Level 8", "Text", "Alphanumeric"},
        {"portugal.txt", "Automático", "Nível 8", "Texto", "Alfanumérico"},
        {"Korean.txt", "자동", "8단계", "문자 모드", "영숫자"},
        {"Traditional.txt", "自動", "8級", "字元模式", "字母"},
        {"chinese.txt", "自动", "8级", "字符模式", "字母"},
    };
    TBar2DFrameHarness h;
    h.frame.cmbPDFErrorCorrection->setCurrentIndex(4);
    h.frame.cmbQREncoding->setCurrentIndex(2);
    for (const auto &c : cases) {
        brxtest::TLanguageScope language(QString::fromLatin1(c.file));
        h.frame.UpdateMsg();
        for (QComboBox *list : {h.frame.cmbPDFErrorCorrection, h.frame.cmbPDFCompactionMode, h.frame.cmbDMSymbolSize,
                                h.frame.cmbDMEncoding, h.frame.cmbQREncoding})
            EXPECT_EQ(list->itemText(0).toStdString(), c.automatic) << c.file;
        EXPECT_EQ(h.frame.cmbPDFErrorCorrection->itemText(9).toStdString(), c.level8) << c.file;
        EXPECT_EQ(h.frame.cmbPDFCompactionMode->itemText(1).toStdString(), c.textCompaction) << c.file;
        EXPECT_EQ(h.frame.cmbQREncoding->itemText(2).toStdString(), c.alphanumeric) << c.file;
        EXPECT_EQ(h.frame.cmbQREncoding->itemText(6), QStringLiteral("Shift_JIS")) << c.file;
        EXPECT_EQ(h.frame.cmbDMSymbolSize->itemText(30), QStringLiteral("144x144")) << c.file;
        EXPECT_EQ(h.frame.cmbPDFErrorCorrection->currentIndex(), 4) << c.file;
        EXPECT_EQ(h.frame.cmbQREncoding->currentIndex(), 2) << c.file;
        EXPECT_EQ(h.frame.cmbDMSymbolSize->count(), 31) << c.file;
        EXPECT_EQ(h.frame.cmbDMEncoding->count(), 7) << c.file;
    }
}

TEST(Bar2DFrame, CodePageButtonsStoreThePickedPage)
{
    struct {
        const char *id;
        QToolButton *TFrmBar2DProp::*button;
        QLineEdit *TFrmBar2DProp::*edit;
        int TLabelBar2D::*field;
        std::optional<QString> picked;
        int expected;
    } cases[] = {
        {"PDF417 page picked", &TFrmBar2DProp::bt1, &TFrmBar2DProp::txtPDFCodePage, &TLabelBar2D::FPDFCodePage,
         QStringLiteral("936"), 936},
        {"PDF417 cancelled", &TFrmBar2DProp::bt1, &TFrmBar2DProp::txtPDFCodePage, &TLabelBar2D::FPDFCodePage,
         std::nullopt, 437},
        {"Data Matrix page picked", &TFrmBar2DProp::bt2, &TFrmBar2DProp::txtDMCodePage, &TLabelBar2D::FDMCodePage,
         QStringLiteral("57006"), 57006},
        {"Data Matrix cancelled", &TFrmBar2DProp::bt2, &TFrmBar2DProp::txtDMCodePage, &TLabelBar2D::FDMCodePage,
         std::nullopt, 1251},
    };
    for (const auto &c : cases) {
        TBar2DFrameHarness h;
        int asked = 0;
        h.frame.SetCodePagePicker([&] {
            ++asked;
            return c.picked;
        });
        QTest::mouseClick(h.frame.*c.button, Qt::LeftButton);
        EXPECT_EQ(asked, 1) << c.id;
        EXPECT_EQ(h.item->*c.field, c.expected) << c.id;
        EXPECT_EQ((h.frame.*c.edit)->text(), QString::number(c.expected)) << c.id;
        EXPECT_EQ(h.doc.IsModified, c.picked.has_value()) << c.id;
    }
}

TEST(Bar2DFrame, EveryKeyIsInEveryLanguageFile)
{
    brxtest::ExpectEveryKeyInEveryLanguageFile(TBar2DFrameTexts::Keys());
}
