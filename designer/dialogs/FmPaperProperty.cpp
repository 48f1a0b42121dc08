/*
 * Edits a label document's printer, resolution, page and label sizes, label layout, print
 * direction and switches, with a preview of the page. SetLabel binds the document and fills the
 * controls through ShowPage and ShowDpi, which also record each shown value in FShown. The
 * kLengths and kCounts tables tie each control to its page value and document field, so one loop
 * each can show, read, check and write the page. Choosing a template or printer changes what is
 * shown. Ok runs CheckedPage, which either throws with the bad field restored from FShown or
 * returns values that Ok writes into the bound document before accepting.
 */
#include "designer/dialogs/FmPaperProperty.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/PrinterChoice.h"
#include "designer/base/SlotGuard.h"
#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/FmPrinterOptions.h"
#include "designer/dialogs/PaperTemplates.h"
#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"
#include "platform/print/PrintDevice.h"

namespace {

// The preview label's fixed size, and also the size DrawPaperPreview is asked to fill, so the
// image fits the label.
constexpr QSize kPreviewArea(260, 260);
// The resolution of a blank entry, or of one that shows no whole number.
constexpr int kDpiOfNoNumber = 200;

// True when there is no settings object or its language is CHINESE; FillTemplates uses this to
// choose which template names to list.
bool ChineseNames()
{
    return !gSet || gSet->Language == QLatin1String("CHINESE");
}

// 0 when the text is no number ("", "-"); a number too large to hold is the largest (or
// least) there is, so that it is refused as too large rather than taken as 0.
TFixed ReadMm(const QLineEdit *edit)
{
    bool ok = false;
    const TFixed value = StrToFixed(edit->text(), &ok);
    // A text that parsed, or one that is not a single number at all, returns what StrToFixed gave.
    // Only a text that is one number but still fails to parse, which is taken as overflow, reaches
    // the saturation below.
    if (ok || !IsOneNumber(edit->text(), {true, true}))
        return value;
    // The sign picks the end: a typed -99999999999999999999 becomes the least raw value, so the
    // range check reports it below the least instead of reading it as 0.
    return edit->text().trimmed().startsWith(QLatin1Char('-')) ? TFixed::FromRaw(std::numeric_limits<qint64>::min())
                                                               : TFixed::FromRaw(std::numeric_limits<qint64>::max());
}

// A count as typed, 0 when it is none, within what an int holds (a larger one is past every
// range all the same).
int ReadCount(const TWholeSpinBox *box)
{
    // An empty box gives no value, read as 0. Clamping to int keeps a typed 5000000000 from
    // wrapping to an int that might fall inside the range.
    return int(
        std::clamp<qint64>(box->Shown().value_or(0), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ShowPage and ShowShown both write through this function, so a field's text always has the form
// FixedToStr gives the value recorded in FShown.
void ShowMm(QLineEdit *edit, TFixed value)
{
    edit->setText(FixedToStr(value));
}

// The eight lengths: the edit, the page value and the document field each stands for.
const struct {
    // Member pointers let one loop handle all eight lengths. Adding a length means adding one row
    // here, plus its edit, its page value and its document field.
    TVecCurrenceEdit *TFmPaperProperty::*edit;
    TFixed TPageValues::*value;
    TFixed TLabelPrint::*field;
} kLengths[] = {
    {&TFmPaperProperty::edtPaperWidth, &TPageValues::PaperWidth, &TLabelPrint::FPaperWidth},
    {&TFmPaperProperty::edtPaperHeight, &TPageValues::PaperHeight, &TLabelPrint::FPaperHeight},
    {&TFmPaperProperty::edtLabelWidth, &TPageValues::Width, &TLabelPrint::FWidth},
    {&TFmPaperProperty::edtLabelHeight, &TPageValues::Height, &TLabelPrint::FHeight},
    {&TFmPaperProperty::edtLeft, &TPageValues::Left, &TLabelPrint::FLeft},
    {&TFmPaperProperty::edtTop, &TPageValues::Top, &TLabelPrint::FTop},
    {&TFmPaperProperty::edtColumnMargin, &TPageValues::ColumnMargin, &TLabelPrint::FColumnMargin},
    {&TFmPaperProperty::edtRowMargin, &TPageValues::RowMargin, &TLabelPrint::FRowMargin},
};

// The two counts: the spin box and the page value each stands for.
const struct {
    // Counts are ints in TPageValues and spin boxes in the form, so they get their own table.
    // Their document fields are written by name in PageOf and Ok.
    TWholeSpinBox *TFmPaperProperty::*box;
    int TPageValues::*value;
} kCounts[] = {
    {&TFmPaperProperty::edtColumnCount, &TPageValues::ColumnCount},
    {&TFmPaperProperty::edtRowCount, &TPageValues::RowCount},
};

// Copies the eight lengths through kLengths and the two counts. DPI is not copied here, because
// SetLabel shows it separately with ShowDpi.
TPageValues PageOf(const TLabelPrint &doc)
{
    TPageValues values;
    for (const auto &length : kLengths)
        values.*length.value = doc.*length.field;
    values.ColumnCount = doc.FColumnCount;
    values.RowCount = doc.FRowCount;
    return values;
}

// Template lengths are stored raw, so each one is rebuilt with FromRaw. DPI is not set, so
// choosing a template leaves the shown resolution as it is.
TPageValues PageOf(const TPaperTemplate &t)
{
    TPageValues values;
    values.PaperWidth = TFixed::FromRaw(t.PaperWidth);
    values.PaperHeight = TFixed::FromRaw(t.PaperHeight);
    values.Width = TFixed::FromRaw(t.Width);
    values.Height = TFixed::FromRaw(t.Height);
    values.Left = TFixed::FromRaw(t.Left);
    values.Top = TFixed::FromRaw(t.Top);
    values.ColumnMargin = TFixed::FromRaw(t.ColumnMargin);
    values.RowMargin = TFixed::FromRaw(t.RowMargin);
    values.ColumnCount = t.ColumnCount;
    values.RowCount = t.RowCount;
    return values;
}

} // namespace

// Each value goes into its field and also into FShown, so a later refusal in CheckedPage can
// restore what the program last showed rather than what the user typed. The DPI is left alone.
void TFmPaperProperty::ShowPage(const TPageValues &values)
{
    for (const auto &length : kLengths) {
        ShowMm(this->*length.edit, values.*length.value);
        FShown.*length.value = values.*length.value;
    }
    for (const auto &count : kCounts) {
        (this->*count.box)->setValue(values.*count.value);
        FShown.*count.value = values.*count.value;
    }
}

// The resolution counterpart of ShowPage; it too keeps FShown in step with the field.
void TFmPaperProperty::ShowDpi(int dpi)
{
    edtDPI->setText(QString::number(dpi));
    FShown.DPI = dpi;
}

// Restores only the field given, from FShown. A widget that is neither the DPI edit nor in either
// table is left unchanged.
void TFmPaperProperty::ShowShown(QWidget *field)
{
    if (field == edtDPI)
        ShowDpi(FShown.DPI);
    for (const auto &length : kLengths) {
        if (field == this->*length.edit)
            ShowMm(this->*length.edit, FShown.*length.value);
    }
    for (const auto &count : kCounts) {
        if (field == this->*count.box)
            (this->*count.box)->setValue(FShown.*count.value);
    }
}

// Reads the fields as typed, without range checks. Unparsed lengths and empty counts read as 0,
// and DPI stays unset. Layout and CheckedPage both build on this.
TPageValues TFmPaperProperty::ReadPage() const
{
    TPageValues values;
    for (const auto &length : kLengths)
        values.*length.value = ReadMm(this->*length.edit);
    for (const auto &count : kCounts)
        values.*count.value = ReadCount(this->*count.box);
    return values;
}

TPageValues TFmPaperProperty::CheckedPage()
{
    // A value outside its range restores the field from FShown, focuses it with its text selected,
    // and throws PageValueRefusal. The first bad field therefore stops the check, and no later
    // field is judged.
    const auto check = [this](QWidget *field, const TValueRange &range, qint64 value) {
        if (range.Holds(value))
            return;
        ShowShown(field);
        field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        else if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
            box->selectAll();
        throw PageValueRefusal(range, value);
    };
    // A DPI text that holds no whole number, a blank one included, is checked as 200
    // (kDpiOfNoNumber) and written as 200 if it passes.
    const qint64 dpi = WholeNumberIn(edtDPI->text()).value_or(kDpiOfNoNumber);
    check(edtDPI, PageValueRange(&TPageValues::DPI), dpi);
    // A size of 0 or less is refused as a size past ten metres is: the range names its least.
    for (const auto &length : kLengths)
        check(this->*length.edit, PageValueRange(length.value), ReadMm(this->*length.edit).raw);
    // A file may hold no labels across or down (it prints nothing); a page set up here has
    // at least one.
    for (const auto &count : kCounts) {
        // The loader's range may allow 0 labels, so its least value is raised to 1. For example,
        // 0..N becomes 1..N, and an empty count box, read as 0, is refused.
        TValueRange labels = PageValueRange(count.value);
        labels.Low = std::max<qint64>(labels.Low, 1);
        // Here the shown count is used without clamping, unlike ReadCount, so a huge typed count
        // is reported as the number the user entered.
        check(this->*count.box, labels, (this->*count.box)->Shown().value_or(0));
    }
    // The page is read only after every single check has passed, so the values returned are the
    // ones just judged. DPI comes from the checked number because ReadPage leaves it out.
    TPageValues values = ReadPage();
    values.DPI = int(dpi);
    CheckPageValues(values);
    return values;
}

// The controls must exist before the printer list is filled and the captions are set. Events are
// connected last, after every widget they refer to exists.
TFmPaperProperty::TFmPaperProperty(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    setObjectName(QStringLiteral("FmPaperProperty"));
    CreateControls();
    // Entry 0 is the default-printer caption. EntryPrinterName maps it to an empty name, and each
    // later entry to its own text.
    cbbPrinter->addItem(CurrentLang().Msg(&TGLang::sMsgDefaultPrinter));
    cbbPrinter->addItems(CurrentPrintSystem()->PrinterNames());
    UpdateMsg();
    ConnectEvents();
}

// Builds both tabs and the preview. UpdateMsg later finds the unnamed caption labels by their
// place in these layouts, so the grid positions here must match the lookups there.
void TFmPaperProperty::CreateControls()
{
    auto *layout = new QVBoxLayout(Client());
    auto *body = new QHBoxLayout;
    PageControl = new QTabWidget(Client());
    body->addWidget(PageControl, 1);
    layout->addLayout(body, 1);

    // The first page: printer, paper and layout.
    auto *paper = new QWidget;
    auto *paperLayout = new QVBoxLayout(paper);
    auto *groupPrinter = new QGroupBox(paper);
    groupPrinter->setObjectName(QStringLiteral("Group_Printer"));
    auto *printerForm = new QFormLayout(groupPrinter);
    cbbPrinter = new QComboBox(groupPrinter);
    edtDPI = new TVecIntegerEdit(groupPrinter);
    btnSyncDPI = new QPushButton(groupPrinter);
    btnPrinterProperty = new QPushButton(groupPrinter);
    auto *dpiRow = new QHBoxLayout;
    dpiRow->addWidget(edtDPI);
    dpiRow->addWidget(btnSyncDPI);
    dpiRow->addWidget(btnPrinterProperty);
    // Their captions come with the texts (UpdateMsg).
    printerForm->addRow(new QLabel(groupPrinter), cbbPrinter);
    printerForm->addRow(new QLabel(groupPrinter), dpiRow);
    paperLayout->addWidget(groupPrinter);

    const auto mmEdit = [this](QWidget *owner) {
        auto *edit = new TVecCurrenceEdit(owner);
        // Room for the longest length the page takes, as the user reads it.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 16);
        return edit;
    };
    auto *groupPaper = new QGroupBox(paper);
    groupPaper->setObjectName(QStringLiteral("Group_Paper"));
    auto *paperGrid = new QGridLayout(groupPaper);
    cbbPapers = new QComboBox(groupPaper);
    paperGrid->addWidget(new QLabel(groupPaper), 0, 0);
    paperGrid->addWidget(cbbPapers, 0, 1, 1, 5);
    edtPaperWidth = mmEdit(groupPaper);
    edtPaperHeight = mmEdit(groupPaper);
    edtLabelWidth = mmEdit(groupPaper);
    edtLabelHeight = mmEdit(groupPaper);
    edtLeft = mmEdit(groupPaper);
    edtTop = mmEdit(groupPaper);
    TVecCurrenceEdit *const paperEdits[] = {edtPaperWidth,  edtPaperHeight, edtLabelWidth,
                                            edtLabelHeight, edtLeft,        edtTop};
    for (int i = 0; i < 6; ++i) {
        // Six edits in three rows of two. For example, i=3 gives row 2, col 3, and each edit takes
        // the caption, edit and unit cells at col, col+1 and col+2.
        const int row = 1 + i / 2, col = (i % 2) * 3;
        paperGrid->addWidget(new QLabel(groupPaper), row, col);
        paperGrid->addWidget(paperEdits[i], row, col + 1);
        paperGrid->addWidget(new QLabel(groupPaper), row, col + 2);
    }
    paperLayout->addWidget(groupPaper);

    auto *groupLayout = new QGroupBox(paper);
    groupLayout->setObjectName(QStringLiteral("Group_Layout"));
    auto *layoutGrid = new QGridLayout(groupLayout);
    edtColumnCount = new TWholeSpinBox(groupLayout);
    edtRowCount = new TWholeSpinBox(groupLayout);
    for (QSpinBox *count : {edtColumnCount, edtRowCount})
        count->setRange(0, kMaxPageLabels);
    edtColumnMargin = mmEdit(groupLayout);
    edtRowMargin = mmEdit(groupLayout);
    QWidget *const layoutEdits[] = {edtColumnCount, edtRowCount, edtColumnMargin, edtRowMargin};
    for (int i = 0; i < 4; ++i) {
        // Four fields in two columns, filled downward. For example, i=2 (the column margin) lands
        // at row 0, col 3, next to the column count.
        const int row = i % 2, col = (i / 2) * 3;
        layoutGrid->addWidget(new QLabel(groupLayout), row, col);
        layoutGrid->addWidget(layoutEdits[i], row, col + 1);
        layoutGrid->addWidget(new QLabel(groupLayout), row, col + 2);
    }
    paperLayout->addWidget(groupLayout);
    paperLayout->addStretch();
    PageControl->addTab(paper, QString());

    // The second page: direction and switches.
    auto *other = new QWidget;
    auto *otherLayout = new QVBoxLayout(other);
    auto *groupOrientation = new QGroupBox(other);
    auto *angles = new QHBoxLayout(groupOrientation);
    // Button i stands for i*90 degrees, and Ok stores that index in FRotateAngle. The exclusive
    // group keeps only one button checked at a time.
    auto *angleGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        rbAngle[i] = new QRadioButton(QStringLiteral("%1°").arg(i * 90), groupOrientation);
        angleGroup->addButton(rbAngle[i], i);
        angles->addWidget(rbAngle[i]);
    }
    otherLayout->addWidget(groupOrientation);
    auto *groupOther = new QGroupBox(other);
    auto *switches = new QVBoxLayout(groupOther);
    chkPrintRect = new QCheckBox(groupOther);
    chkIsLock = new QCheckBox(groupOther);
    chkAutoWidth = new QCheckBox(groupOther);
    chkAutoHeight = new QCheckBox(groupOther);
    for (QCheckBox *check : {chkPrintRect, chkIsLock, chkAutoWidth, chkAutoHeight})
        switches->addWidget(check);
    otherLayout->addWidget(groupOther);
    otherLayout->addStretch();
    PageControl->addTab(other, QString());

    // The preview beside the pages.
    auto *groupPreview = new QGroupBox(Client());
    groupPreview->setObjectName(QStringLiteral("GroupPreview"));
    auto *previewLayout = new QVBoxLayout(groupPreview);
    imgPreview = new QLabel(groupPreview);
    imgPreview->setFixedSize(kPreviewArea);
    imgPreview->setAlignment(Qt::AlignCenter);
    lblPaperSize = new QLabel(groupPreview);
    lblLabelSize = new QLabel(groupPreview);
    previewLayout->addWidget(imgPreview);
    previewLayout->addWidget(lblPaperSize);
    previewLayout->addWidget(lblLabelSize);
    previewLayout->addStretch();
    body->addWidget(groupPreview);

    const TOkCancel buttons = AddOkCancel(layout, this);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    // The two printer buttons must not become default when focused, so Enter still goes to OK.
    for (QPushButton *button : {btnSyncDPI, btnPrinterProperty})
        button->setAutoDefault(false);
    PageControl->setCurrentIndex(0);
}

// All captions come from FTexts, which is filled from the current texts when the dialog is
// created.
void TFmPaperProperty::UpdateMsg()
{
    const TPaperPropertyTexts &t = FTexts;
    setWindowTitle(t.Caption);
    PageControl->setTabText(0, t.TabSheet_Paper);
    PageControl->setTabText(1, t.TabSheet_Other);
    btnSyncDPI->setText(t.Action_SyncDPI);
    btnPrinterProperty->setText(t.Action_PrinterProperty);
    btnOK->setText(t.ActionOK);
    btnCancel->setText(t.ActionCancel);
    chkPrintRect->setText(t.Check_PrintRect);
    chkIsLock->setText(t.Check_IsLock);
    chkAutoWidth->setText(t.Check_AutoWidth);
    chkAutoHeight->setText(t.Check_AutoHeight);

    // Each group box is found as the parent of a widget inside it. A widget whose parent is not a
    // group box gets no title.
    const auto setGroup = [](QWidget *inside, const QString &title) {
        if (auto *group = qobject_cast<QGroupBox *>(inside->parentWidget()))
            group->setTitle(title);
    };
    setGroup(cbbPrinter, t.Group_Printer);
    setGroup(cbbPapers, t.Group_Paper);
    setGroup(edtColumnCount, t.Group_Layout);
    setGroup(rbAngle[0], t.Group_Orientation);
    setGroup(chkPrintRect, t.Group_Other);
    setGroup(imgPreview, t.GroupPreview);

    // The first printer-form label is found through its field. The second is found through its
    // row, because the DPI row is a layout with no single field to look it up by.
    auto *printerForm = qobject_cast<QFormLayout *>(cbbPrinter->parentWidget()->layout());
    qobject_cast<QLabel *>(printerForm->labelForField(cbbPrinter))->setText(t.Label_Printer);
    qobject_cast<QLabel *>(printerForm->itemAt(1, QFormLayout::LabelRole)->widget())->setText(t.Label_DPI);

    // Each captioned edit has its caption on the left and the unit on the right.
    const auto caption = [](QWidget *edit, const QString &before, const QString &after) {
        auto *grid = qobject_cast<QGridLayout *>(edit->parentWidget()->layout());
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(edit), &row, &col, &rs, &cs);
        // The caption sits one column left of the control, and the unit sits just past its span.
        // cbbPapers spans five columns, so col+cs is 6, where nothing sits, and no unit is set.
        qobject_cast<QLabel *>(grid->itemAtPosition(row, col - 1)->widget())->setText(before);
        if (QLayoutItem *unit = grid->itemAtPosition(row, col + cs))
            qobject_cast<QLabel *>(unit->widget())->setText(after);
    };
    caption(cbbPapers, t.Label_Papers, QString());
    caption(edtPaperWidth, t.Label_PaperWidth, t.Msg_mm);
    caption(edtPaperHeight, t.Label_PaperHeight, t.Msg_mm);
    caption(edtLabelWidth, t.Label_LabelWidth, t.Msg_mm);
    caption(edtLabelHeight, t.Label_LabelHeight, t.Msg_mm);
    caption(edtLeft, t.Label_Left, t.Msg_mm);
    caption(edtTop, t.Label_Top, t.Msg_mm);
    caption(edtColumnCount, t.Label_ColumnCount, QString());
    caption(edtRowCount, t.Label_RowCount, QString());
    caption(edtColumnMargin, t.Label_ColumnMargin, t.Msg_mm);
    caption(edtRowMargin, t.Label_RowMargin, t.Msg_mm);
}

namespace {

// Enter in a field that redraws the preview does only that: the key goes no further, so
// the dialog's default button does not take it.
class TEnterRedraws : public QObject {
public:
    TEnterRedraws(QObject *owner, std::function<void()> redraw) : QObject(owner), FRedraw(std::move(redraw)) {}

protected:
    // Only Return or Enter key presses are handled. Returning true keeps them from both the
    // watched field and the dialog; every other event passes on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The preview reads the fields as typed; a count stays shown for OK to judge.
        RunGuarded(FRedraw);
        return true;
    }

private:
    std::function<void()> FRedraw;
};

// The printer an entry stands for: the system's default for the first entry (or none chosen).
QString PrinterOfEntry(const TPrintSystem &system, const QString &entryName)
{
    return entryName.isEmpty() ? DefaultPrinterOrRaise(system) : entryName;
}

} // namespace

// The combos use activated, which fires only on the user's choice, so setCurrentIndex in SetLabel
// and ChooseTemplate runs no handler.
void TFmPaperProperty::ConnectEvents()
{
    QObject::connect(cbbPapers, &QComboBox::activated, this, Guarded([this](int index) { ChooseTemplate(index); }));
    QObject::connect(cbbPrinter, &QComboBox::activated, this, Guarded([this](int index) { ChoosePrinter(index); }));
    ConnectGuarded(btnSyncDPI, &QPushButton::clicked, this, &TFmPaperProperty::SyncDPI);
    ConnectGuarded(btnPrinterProperty, &QPushButton::clicked, this, &TFmPaperProperty::PrinterProperty);
    ConnectGuarded(btnOK, &QPushButton::clicked, this, &TFmPaperProperty::Ok);
    // Enter in a size, margin, gap or count redraws the preview; without it the preview waits.
    auto *enter = new TEnterRedraws(this, [this] { DrawPreview(); });
    // edtDPI is not watched, so Enter there is handled as usual rather than redrawing the preview.
    for (QWidget *field :
         std::initializer_list<QWidget *>{edtPaperWidth, edtPaperHeight, edtLabelWidth, edtLabelHeight, edtLeft, edtTop,
                                          edtColumnMargin, edtRowMargin, edtColumnCount, edtRowCount})
        field->installEventFilter(enter);
}

// Index 0 (the default entry) and -1 (nothing chosen) both give an empty name.
QString TFmPaperProperty::EntryPrinterName(int index) const
{
    return index <= 0 ? QString() : cbbPrinter->itemText(index);
}

// Replaces the list with the template names for that printer, in the language ChineseNames picks.
void TFmPaperProperty::FillTemplates(const QString &printerName)
{
    cbbPapers->clear();
    cbbPapers->addItems(TemplateNames(printerName, ChineseNames()));
}

void TFmPaperProperty::SetLabel(TLabelPrint &doc)
{
    // Ok writes into this document later, so it must stay alive as long as the dialog can be
    // accepted.
    FDoc = &doc;
    int entry = -1;
    if (doc.FIsDefPrinter) {
        entry = 0;
    } else {
        // Entries from 1 on are installed printers, matched by name ignoring case. A printer that
        // is not found leaves entry at -1, so nothing is chosen.
        for (int i = 1; i < cbbPrinter->count(); ++i) {
            if (cbbPrinter->itemText(i).compare(doc.FPrinterName, Qt::CaseInsensitive) == 0) {
                entry = i;
                break;
            }
        }
    }
    cbbPrinter->setCurrentIndex(entry);
    // The template list is built for the document's printer even when that printer is not
    // installed, and FPrinterName records which list it is.
    FillTemplates(doc.FPrinterName);
    FPrinterName = doc.FPrinterName;
    ShowDpi(doc.FDPI);
    // A stored index past the shown list (a file made for the other list) chooses nothing.
    cbbPapers->setCurrentIndex(doc.FPaperIndex >= 0 && doc.FPaperIndex < cbbPapers->count() ? doc.FPaperIndex : -1);
    ShowPage(PageOf(doc));
    // A stored angle outside 0..3 is clamped; for example, 5 checks 270°.
    rbAngle[std::clamp(doc.FRotateAngle, 0, 3)]->setChecked(true);
    chkPrintRect->setChecked(doc.FIsPrintRect);
    chkIsLock->setChecked(doc.FIsLock);
    chkAutoWidth->setChecked(doc.FAutoWidth);
    chkAutoHeight->setChecked(doc.FAutoHeight);
    DrawPreview();
}

TPaperLayout TFmPaperProperty::Layout() const
{
    // Converts the typed page to doubles without checking it, so the preview can show a page that
    // OK would refuse.
    const TPageValues v = ReadPage();
    return {v.PaperWidth.ToDouble(),
            v.PaperHeight.ToDouble(),
            v.Width.ToDouble(),
            v.Height.ToDouble(),
            v.Left.ToDouble(),
            v.Top.ToDouble(),
            v.ColumnMargin.ToDouble(),
            v.RowMargin.ToDouble(),
            v.ColumnCount,
            v.RowCount};
}

void TFmPaperProperty::DrawPreview()
{
    const TPaperLayout layout = Layout();
    const QImage image = DrawPaperPreview(layout, kPreviewArea);
    // A null image from DrawPaperPreview leaves the last preview, FPreview and both size captions
    // as they were.
    if (image.isNull())
        return;
    FPreview = image;
    imgPreview->setPixmap(QPixmap::fromImage(image));
    lblPaperSize->setText(FTexts.Label_PaperSize + QStringLiteral(": ") +
                          PaperSizeText(layout.PaperWidth, layout.PaperHeight));
    lblLabelSize->setText(FTexts.Label_LabelSize + QStringLiteral(": ") + PaperSizeText(layout.Width, layout.Height));
}

void TFmPaperProperty::ChooseTemplate(int index)
{
    // Template index counts within the run of records for the printer chosen in cbbPrinter,
    // starting at FirstTemplateRecord. An index outside TemplateCount does nothing.
    const QString printer = EntryPrinterName(cbbPrinter->currentIndex());
    if (index < 0 || index >= TemplateCount(printer))
        return;
    const TPaperTemplate &t = PaperTemplate(FirstTemplateRecord(printer) + index);
    cbbPapers->setCurrentIndex(index);
    ShowPage(PageOf(t));
    chkAutoWidth->setChecked(t.AutoWidth);
    chkAutoHeight->setChecked(t.AutoHeight);
    DrawPreview();
}

void TFmPaperProperty::ChoosePrinter(int index)
{
    const QString name = EntryPrinterName(index);
    // The template list is rebuilt only when switching between a Quedlino printer and another
    // kind. Moving between two other printers keeps the list and the shown sizes, while switching
    // kind shows the first template of the new list.
    if (IsQuedlinoPrinter(name) != IsQuedlinoPrinter(FPrinterName)) {
        FillTemplates(name);
        FPrinterName = name;
        ChooseTemplate(0);
    }
    // Recorded in both cases, so the next comparison is made against the printer now chosen.
    FPrinterName = name;
}

void TFmPaperProperty::SyncDPI()
{
    const std::shared_ptr<TPrintSystem> system = CurrentPrintSystem();
    const QString name = PrinterOfEntry(*system, EntryPrinterName(cbbPrinter->currentIndex()));
    SetSelectedPrinterName(name);
    // Shows the horizontal resolution of the chosen printer, or of the system default for entry 0.
    // The value stays in the field until OK writes it.
    ShowDpi(system->Open(name)->DpiX());
}

void TFmPaperProperty::PrinterProperty()
{
    const std::shared_ptr<TPrintSystem> system = CurrentPrintSystem();
    const QString entry = EntryPrinterName(cbbPrinter->currentIndex());
    const QString name = PrinterOfEntry(*system, entry);
    SetSelectedPrinterName(entry);
    // A Quedlino printer opens the separate option program next to the application and returns.
    // Any other printer gets the options dialog, run modally.
    if (IsQuedlinoPrinter(name)) {
        // The maker's own option tool; whether it is there is its own concern.
        QProcess::startDetached(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("option/Option Quedlino Printer")),
            {});
        return;
    }
    // The driver's own options (resolution, media, darkness), kept for the printer's jobs.
    TFmPrinterOptions options(this);
    options.SetPrinter(*system, name);
    DialogRunner().Exec(options);
}

void TFmPaperProperty::Ok()
{
    // CheckedPage throws on a bad value, so nothing is written and accept is never reached.
    // Without a bound document, the checked values are dropped and the dialog just accepts.
    const TPageValues values = CheckedPage();

    if (FDoc) {
        TLabelPrint &doc = *FDoc;
        // No entry chosen: the file's printer is not installed here, and stays as it was.
        const int entry = cbbPrinter->currentIndex();
        ::ChoosePrinter(doc, entry, EntryPrinterName(entry));
        doc.FDPI = values.DPI;
        // With no template chosen (a stored index past the shown list) the document keeps its
        // own, so the other printer's list still finds it.
        if (cbbPapers->currentIndex() >= 0)
            doc.FPaperIndex = cbbPapers->currentIndex();
        for (const auto &length : kLengths)
            doc.*length.field = values.*length.value;
        doc.FColumnCount = values.ColumnCount;
        doc.FRowCount = values.RowCount;
        for (int i = 0; i < 4; ++i) {
            // Only one button in the exclusive group is checked, so its index is the one stored.
            // If none were checked, the stored angle would stay as it was.
            if (rbAngle[i]->isChecked())
                doc.FRotateAngle = i;
        }
        doc.FIsPrintRect = chkPrintRect->isChecked();
        doc.FIsLock = chkIsLock->isChecked();
        doc.FAutoWidth = chkAutoWidth->isChecked();
        doc.FAutoHeight = chkAutoHeight->isChecked();
    }
    accept();
}
