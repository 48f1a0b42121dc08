/*
 * Builds the two-dimensional barcode item's property frame: a position group, a symbology and
 * rotation group, and a stack with one settings page each for PDF417, Data Matrix and QR Code.
 * Each list's row is stored as the item's field value, and the symbology row is also the stack's
 * page index, so the lists and pages must keep that order. Choosing a symbology or a Data Matrix
 * size, or typing a width or height, first prepares the item's view with PrepareForFit and then
 * re-fits the box. Code pages come from the FPicker callback. UpdateMsg rewrites the language rows
 * after the captions.
 */
#include "designer/frames/Bar2DFrame.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "designer/base/SlotGuard.h"
#include "designer/frames/Bar2DFrameTexts.h"
#include "designer/frames/ListRows.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/items/LabelBar2D.h"
#include "platform/AppError.h"

namespace {

// clang-format off
// The QR encodings after the automatic, numeric and alphanumeric rows, by their names.
const char16_t *const kQREncodingNames[] = {u"ISO88591", u"UTF8 No BOM", u"UTF8 BOM", u"Shift_JIS"};
// The Data Matrix lists after their automatic row 0.
const char16_t *const kDMSizes[] = {
    u"10x10", u"12x12", u"8x18",  u"14x14", u"8x32",  u"16x16", u"12x26",   u"18x18",   u"20x20",   u"12x36",
    u"22x22", u"16x36", u"24x24", u"26x26", u"16x48", u"32x32", u"36x36",   u"40x40",   u"44x44",   u"48x48",
    u"52x52", u"64x64", u"72x72", u"80x80", u"88x88", u"96x96", u"104x104", u"120x120", u"132x132", u"144x144",
};
const char16_t *const kDMEncodings[] = {u"Ascii", u"C40", u"Txt", u"Base256", u"X12", u"Edifact"};
// clang-format on
constexpr int kPDFErrorLevels = 9; // 0 to 8

// The rows of the lists whose texts are words of the chosen language, as `t` gives them.
QStringList PDFErrorRows(const TBar2DFrameTexts &t)
{
    // Row 0 is automatic and row n+1 is level n, so a stored field of 3 means level 2; there are
    // ten rows in all.
    QStringList rows{t.Auto};
    for (int level = 0; level < kPDFErrorLevels; ++level)
        rows << t.PDF417ErrorLevelRow.arg(level);
    return rows;
}

QStringList PDFCompactionRows(const TBar2DFrameTexts &t)
{
    return {t.Auto, t.PDF417ZipText, t.PDF417ZipNumeric, t.PDF417ZipBinary};
}

QStringList QREncodingRows(const TBar2DFrameTexts &t)
{
    // Three language rows come before the four names, so row 5 is UTF8 BOM.
    return QStringList{t.Auto, t.QRCodingNumeric, t.QRCodingAlpha} + TextRows(kQREncodingNames);
}

// Gives the item's view what a drawing gives it (symbology, its settings, the text value,
// no text line, the rotation), so that a re-fit follows the item's own symbol and not the
// one the view drew last, or the default text of a view just switched. False when the text
// does not encode: the box then stays, and the next drawing reports the encoder's message.
bool PrepareForFit(TLabelBar2D &bar)
{
    // The fit measures this view, so it must first hold what the item itself would draw.
    TbcBarcode2DView &view = *bar.ObjBarcode;
    try {
        // The type is set first, so that the settings and the text are applied to the new
        // symbology.
        view.SetBarType(bar.FBarcodeType);
        bar.SetBarProp();
        view.SetText(bar.TextValue());
    } catch (const EAppError &) {
        // A PDF417 encoder keeps a failed text and would not raise for it again: start it
        // afresh, so that the drawing raises.
        if (view.BarType() == bcCodePDF417) {
            view.SetBarType(bcCodeQR);
            view.SetBarType(bcCodePDF417);
        }
        return false;
    }
    // These run only on success; on failure the view's text line and rotation stay as they were.
    view.SetShowText(false);
    // The item's quarter turns, with none added, times 90 give the view's degrees.
    view.SetRotation(AddQuarterTurns(bar.FRotation, 0) * 90);
    return true;
}

} // namespace

TFrmBar2DProp::TFrmBar2DProp(TDesignEvents *events, QWidget *parent) : TPropertyFrame(events, parent)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
}

QWidget *TFrmBar2DProp::CreatePage(QGroupBox *&group, std::initializer_list<std::pair<QLabel **, QWidget *>> rows)
{
    // Pages sit flush in the stack, with the group at the top and the stretch below it.
    auto *page = new QWidget(pcBarcode);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    group = RowsGroup(page, rows);
    // The lists take the width the captions leave.
    static_cast<QGridLayout *>(group->layout())->setColumnStretch(1, 1);
    pageLayout->addWidget(group);
    pageLayout->addStretch();
    return page;
}

void TFrmBar2DProp::CreateControls()
{
    static_cast<TPositionGroup &>(*this) = CreatePositionGroup(this);

    FGroupBarcode = new QGroupBox(this);
    auto *barcode = new QGridLayout(FGroupBarcode);
    cb1 = new QComboBox(FGroupBarcode);
    // Row 0 is PDF417, 1 DataMatrix and 2 QRCode, the same order in which the pages are added
    // below.
    cb1->addItems({QStringLiteral("PDF417"), QStringLiteral("DataMatrix"), QStringLiteral("QRCode")});
    FLabelRotate = new QLabel(FGroupBarcode);
    cbRotate = new QComboBox(FGroupBarcode);
    cbRotate->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    barcode->addWidget(cb1, 0, 0, 1, 2);
    barcode->addWidget(FLabelRotate, 1, 0);
    barcode->addWidget(cbRotate, 1, 1);

    pcBarcode = new QStackedWidget(this);
    // These lists get their parent only when RowsGroup puts them on a page.
    cmbPDFErrorCorrection = new QComboBox;
    // The built-in words fill the rows now; UpdateMsg replaces them with the chosen language's
    // words.
    const TBar2DFrameTexts builtIn;
    cmbPDFErrorCorrection->addItems(PDFErrorRows(builtIn));
    cmbPDFCompactionMode = new QComboBox;
    cmbPDFCompactionMode->addItems(PDFCompactionRows(builtIn));
    cmbDMSymbolSize = new QComboBox;
    // Row 0 is automatic, then come the thirty sizes, so row 1 is 10x10.
    cmbDMSymbolSize->addItems(QStringList{builtIn.Auto} + TextRows(kDMSizes));
    cmbDMEncoding = new QComboBox;
    cmbDMEncoding->addItems(QStringList{builtIn.Auto} + TextRows(kDMEncodings));
    cmbQREncoding = new QComboBox;
    cmbQREncoding->addItems(QREncodingRows(builtIn));
    cmbQRErrorLevels = new QComboBox;
    cmbQRErrorLevels->addItems(
        {QStringLiteral("L (7%)"), QStringLiteral("M (15%)"), QStringLiteral("Q (25%)"), QStringLiteral("H (30%)")});
    // A code page is shown read-only beside the button that picks it.
    const auto codePageRow = [](QLineEdit *&edit, QToolButton *&button) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        edit = new QLineEdit(row);
        edit->setReadOnly(true);
        button = new QToolButton(row);
        button->setText(QStringLiteral("..."));
        layout->addWidget(edit);
        layout->addWidget(button);
        return row;
    };
    QWidget *pdfCodePage = codePageRow(txtPDFCodePage, bt1);
    QWidget *dmCodePage = codePageRow(txtDMCodePage, bt2);
    pcBarcode->addWidget(CreatePage(FGroupPDF, {{&FLabelPDFError, cmbPDFErrorCorrection},
                                                {&FLabelPDFCompaction, cmbPDFCompactionMode},
                                                {&FLabelPDFCodePage, pdfCodePage}}));
    pcBarcode->addWidget(CreatePage(
        FGroupDM,
        {{&FLabelDMSize, cmbDMSymbolSize}, {&FLabelDMEncoding, cmbDMEncoding}, {&FLabelDMCodePage, dmCodePage}}));
    pcBarcode->addWidget(
        CreatePage(FGroupQR, {{&FLabelQREncoding, cmbQREncoding}, {&FLabelQRError, cmbQRErrorLevels}}));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PositionGroup);
    layout->addWidget(FGroupBarcode);
    layout->addWidget(pcBarcode);
    layout->addStretch();

    // The settings pages stay usable under the lock.
    AddLocked({txtLeft, txtTop, txtWidth, txtHeight, cb1, cbRotate});
}

void TFrmBar2DProp::ConnectEvents()
{
    // A new width re-fits the height to the symbol, a new height the width.
    AddPositionEntries(txtLeft, txtTop, txtWidth, txtHeight, [](TLabelItem &item, Qt::Orientation sized) {
        auto &bar = static_cast<TLabelBar2D &>(item);
        // When the text does not encode, the typed size stays and nothing is re-fitted.
        if (!PrepareForFit(bar))
            return;
        if (sized == Qt::Horizontal)
            bar.AdjustHeight();
        else
            bar.AdjustWidth();
    });
    ConnectGuarded(cb1, &QComboBox::activated, this, &TFrmBar2DProp::ChooseSymbology);
    connect(cbRotate, &QComboBox::activated, this, Guarded([this](int row) {
                // Only rows 0 to 3 are quarter turns.
                if (row < 0 || row > 3)
                    return;
                // A square symbol turns in its box: width and height stay.
                Apply([&] {
                    const bool changed = Bar().FRotation != row;
                    Bar().FRotation = row;
                    return changed;
                });
            }));

    // Each list writes its row into the named int field of the item.
    const std::pair<QComboBox *, int TLabelBar2D::*> settings[] = {
        {cmbPDFErrorCorrection, &TLabelBar2D::FPDFErrorCorrection},
        {cmbPDFCompactionMode, &TLabelBar2D::FPDFCompactionMode},
        {cmbDMEncoding, &TLabelBar2D::FDMEncoding},
        {cmbQREncoding, &TLabelBar2D::FQREncoding},
        {cmbQRErrorLevels, &TLabelBar2D::FQRErrorLevels},
        {cmbDMSymbolSize, &TLabelBar2D::FDMSymbolSize},
    };
    for (const auto &[list, field] : settings) {
        // Only a new symbol size changes the symbol's proportions.
        const bool refits = list == cmbDMSymbolSize;
        // list and field are copied into the lambda, since the loop's structured bindings cannot
        // be captured by name before C++20.
        connect(list, &QComboBox::activated, this, Guarded([this, list = list, field = field, refits](int row) {
                    if (row < 0 || row >= list->count())
                        return;
                    Apply(
                        [&] {
                            TLabelBar2D &bar = Bar();
                            // Compared before the write, so that Apply hears whether the row
                            // changed.
                            const bool changed = bar.*field != row;
                            bar.*field = row;
                            if (refits && PrepareForFit(bar))
                                bar.AdjustWidth();
                            // A size choice reports a change even on the same row, because the
                            // re-fit may have moved the width; only that list passes fuReload.
                            return changed || refits;
                        },
                        refits ? fuReload : fuNone);
                }));
    }
    connect(bt1, &QToolButton::clicked, this,
            Guarded([this] { ChooseCodePage(txtPDFCodePage, &TLabelBar2D::FPDFCodePage); }));
    connect(bt2, &QToolButton::clicked, this,
            Guarded([this] { ChooseCodePage(txtDMCodePage, &TLabelBar2D::FDMCodePage); }));
}

TLabelBar2D &TFrmBar2DProp::Bar() const
{
    return static_cast<TLabelBar2D &>(*BoundItem());
}

void TFrmBar2DProp::ShowPage()
{
    // With no current row (-1), or a row past the pages, the page stays as it was.
    const int row = cb1->currentIndex();
    if (row >= 0 && row < pcBarcode->count())
        pcBarcode->setCurrentIndex(row);
}

void TFrmBar2DProp::ChooseSymbology(int row)
{
    if (row < 0 || row >= cb1->count())
        return;
    Apply(
        [&] {
            TLabelBar2D &bar = Bar();
            // Kept to see whether the re-fit moved the width, which counts as a change even on the
            // same symbology.
            const TFixed width = bar.Width();
            const bool changed = bar.FBarcodeType != row;
            bar.FBarcodeType = static_cast<TbcBarcode2DType>(row);
            if (PrepareForFit(bar))
                bar.AdjustWidth();
            return changed || bar.Width() != width;
        },
        fuReload);
    // Also when unbound the page follows the list.
    ShowPage();
}

void TFrmBar2DProp::ChooseCodePage(QLineEdit *edit, int TLabelBar2D::*field)
{
    // Without a picker set, the button does nothing.
    if (!FPicker)
        return;
    const std::optional<QString> picked = FPicker();
    // An empty optional is a cancelled picker: the edit and the item stay as they were.
    if (!picked)
        return;
    // The edit shows the picked text even when it is not a number; in that case only the edit
    // changes and the item keeps its page.
    edit->setText(*picked);
    bool isNumber = false;
    // Surrounding spaces are trimmed before parsing, so padded digits still parse.
    const int codePage = picked->trimmed().toInt(&isNumber);
    if (!isNumber)
        return;
    Apply([&] {
        const bool changed = Bar().*field != codePage;
        Bar().*field = codePage;
        return changed;
    });
}

void TFrmBar2DProp::LoadControls()
{
    const TLabelBar2D &bar = Bar();
    TPositionGroup::Load(bar);
    ShowListRow(cb1, bar.FBarcodeType);
    ShowListRow(cbRotate, bar.FRotation);
    ShowListRow(cmbPDFErrorCorrection, bar.FPDFErrorCorrection);
    ShowListRow(cmbPDFCompactionMode, bar.FPDFCompactionMode);
    // Code pages have no list; their edits show the stored number.
    txtPDFCodePage->setText(QString::number(bar.FPDFCodePage));
    txtDMCodePage->setText(QString::number(bar.FDMCodePage));
    ShowListRow(cmbDMSymbolSize, bar.FDMSymbolSize);
    ShowListRow(cmbDMEncoding, bar.FDMEncoding);
    ShowListRow(cmbQREncoding, bar.FQREncoding);
    ShowListRow(cmbQRErrorLevels, bar.FQRErrorLevels);
    // Runs after the symbology row is set, so the stack shows the item's page.
    ShowPage();
}

void TFrmBar2DProp::UpdateMsg()
{
    const TBar2DFrameTexts t = TBar2DFrameTexts::Current();
    ApplyTexts(t.GroupPositon, t.MarginLeft, t.MarginTop, t.Width, t.Height);
    SetTitles({
        {FGroupBarcode, t.GroupBarcode},
        {FGroupPDF, t.PDF417Prop},
        {FGroupDM, t.DataMatrixProp},
        {FGroupQR, t.QRProp},
    });
    SetCaptions({
        {FLabelRotate, t.Rotate},
        {FLabelPDFError, t.PDF417ErrorLevel},
        {FLabelPDFCompaction, t.PDF417ZipMode},
        {FLabelPDFCodePage, t.PDF417CodePage},
        {FLabelDMSize, t.DataMatrixLevel},
        {FLabelDMEncoding, t.DataMatrixCoding},
        {FLabelDMCodePage, t.DataMatrixCodePage},
        {FLabelQREncoding, t.QRCoding},
        {FLabelQRError, t.QRErrorLevel},
    });
    // The language rows are rebuilt after the captions; the QR error levels and the name rows stay
    // as built.
    ApplyLanguageRows(t);
}

void TFrmBar2DProp::ApplyLanguageRows(const TBar2DFrameTexts &t)
{
    SetRowTexts(cmbPDFErrorCorrection, PDFErrorRows(t));
    SetRowTexts(cmbPDFCompactionMode, PDFCompactionRows(t));
    // The Data Matrix lists get one text each, because their automatic row 0 is the only language
    // word in them.
    SetRowTexts(cmbDMSymbolSize, {t.Auto});
    SetRowTexts(cmbDMEncoding, {t.Auto});
    SetRowTexts(cmbQREncoding, QREncodingRows(t));
}
