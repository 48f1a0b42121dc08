/*
 * Dialog that edits a TLabelBatchGenNoRepeat setting and, on OK, generates a batch of values into
 * a record table. SetData binds the setting, document, table and events and loads the controls
 * through ReadSetting. WriteControls is the way back from controls to setting: it fills a copy for
 * the checks and for date filling, and the bound setting through SaveSetting. Every close reaches
 * done, which commits the controls through the document's commit path, so Cancel keeps the edits
 * too. OK checks a copy, commits, generates through CommitProgress, then reports any error and
 * closes.
 */
#include "designer/data/serial/FmBatchGenNoRepeat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/serial/BatchGenTexts.h"
#include "data/serial/BatchGeneration.h"
#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "engine/binding/LabelBinding.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"

namespace {

// The field list always offers twenty entries; ReadSetting treats an index outside 0 to 19 as
// none.
constexpr int kFieldCount = 20;

// clang-format off
const char *const kDateFormats[kBatchDateFormatCount] = {"yyyymmdd", "mmddyyyy", "ddmmyyyy", "yymmdd", "mmddyy", "ddmmyy", "mmdd", "ddmm", "week"};
// clang-format on

QString Trimmed(const QLineEdit *edit)
{
    // Every text WriteControls stores passes through here, trimmed.
    return Trim(edit->text()).toString();
}

} // namespace

TFmBatchGenNoRepeat::TFmBatchGenNoRepeat(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsDialog)
{
    // The controls must exist before UpdateMsg sets their texts; the setting itself is read only
    // in SetData.
    CreateControls();
    ConnectEvents();
    UpdateMsg();
}

void TFmBatchGenNoRepeat::CreateControls()
{
    QWidget *client = Client();
    auto *grid = new QGridLayout(client);
    int row = 0;
    labField = new QLabel(client);
    cbField = new QComboBox(client);
    grid->addWidget(labField, row, 0);
    // The field combo spans the three columns after its label.
    grid->addWidget(cbField, row++, 1, 1, 3);
    // Prefix 2 and suffix 2 carry the date switch, its format and the button that fills them.
    const auto addAffixes = [&](std::array<QLabel *, 3> &labels, std::array<QLineEdit *, 3> &edits, QCheckBox *&date,
                                QComboBox *&format, QPushButton *&button) {
        // Each call adds three rows; only the middle one, prefix 2 or suffix 2, gets the date
        // check, the format list and the button in columns 2 and 3.
        for (size_t i = 0; i < 3; ++i) {
            labels[i] = new QLabel(client);
            edits[i] = new QLineEdit(client);
            grid->addWidget(labels[i], row, 0);
            grid->addWidget(edits[i], row, 1);
            if (i == 1) {
                date = new QCheckBox(client);
                format = new QComboBox(client);
                // The format items follow kDateFormats' order, so a stored format index is a
                // position in that array.
                for (const char *pattern : kDateFormats)
                    format->addItem(QLatin1String(pattern));
                button = new QPushButton(QStringLiteral("..."), client);
                // Not auto-default, so focusing this button does not take Enter away from OK.
                button->setAutoDefault(false);
                button->setFixedWidth(32);
                grid->addWidget(date, row, 2);
                auto *box = new QHBoxLayout;
                box->addWidget(format);
                box->addWidget(button);
                grid->addLayout(box, row, 3);
            }
            ++row;
        }
    };
    // Prefix rows come first, then suffix rows: six rows, each call filling its own arrays and
    // date controls.
    addAffixes(labPrefix, edPrefix, ckIsDate1, cbDateFmt1, btDate1);
    addAffixes(labSuffix, edSuffix, ckIsDate2, cbDateFmt2, btDate2);
    const auto addRow = [&](QLabel *&label, QWidget *edit) {
        label = new QLabel(client);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
    };
    addRow(labLen, edLen = new TVecIntegerEdit(client));
    // The initial value stays plain text, stored trimmed as typed rather than as a number.
    addRow(labInitValue, edInitValue = new QLineEdit(client));
    addRow(labStep, edStep = new QLineEdit(client)); // a step may be negative
    addRow(labRadix, cbRadix = new QComboBox(client));
    addRow(labChars, edChars = new QLineEdit(client));
    addRow(labNum, edNum = new TVecIntegerEdit(client));
    btOK = new QPushButton(client);
    btCancel = new QPushButton(client);
    // OK is the default button; Cancel is not auto-default, so Enter does not go to it.
    btOK->setDefault(true);
    btCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    // The button row spans all four columns below the fields.
    grid->addLayout(buttons, row, 0, 1, 4);
}

void TFmBatchGenNoRepeat::ConnectEvents()
{
    ConnectGuarded(btOK, &QPushButton::clicked, this, &TFmBatchGenNoRepeat::ActionOKExecute);
    ConnectGuarded(btCancel, &QPushButton::clicked, this, &TFmBatchGenNoRepeat::ActionCancelExecute);
    ConnectGuarded(btDate1, &QPushButton::clicked, this, &TFmBatchGenNoRepeat::btDate1Click);
    ConnectGuarded(btDate2, &QPushButton::clicked, this, &TFmBatchGenNoRepeat::btDate2Click);
}

void TFmBatchGenNoRepeat::UpdateMsg()
{
    const TBatchGenTexts t = TBatchGenTexts::Current();
    setWindowTitle(t.Caption);
    labField->setText(t.LabelField);
    const std::array<const QString *, 3> prefixes = {&t.LabelPrefix1, &t.LabelPrefix2, &t.LabelPrefix3};
    const std::array<const QString *, 3> suffixes = {&t.LabelSuffix1, &t.LabelSuffix2, &t.LabelSuffix3};
    for (size_t i = 0; i < 3; ++i) {
        labPrefix[i]->setText(*prefixes[i]);
        labSuffix[i]->setText(*suffixes[i]);
    }
    labLen->setText(t.LabelLen);
    labInitValue->setText(t.LabelInitValue);
    labStep->setText(t.LabelStep);
    labRadix->setText(t.LabelRadix);
    labChars->setText(t.LabelChars);
    labNum->setText(t.LabelNum);
    ckIsDate1->setText(t.ckIsDate1);
    ckIsDate2->setText(t.ckIsDate2);
    btOK->setText(t.ActionOK);
    btCancel->setText(t.ActionCancel);
    // The items are rebuilt in the current language with the chosen index kept; with no choice,
    // the first entry becomes selected, e.g. -1 becomes 0.
    const int field = cbField->currentIndex();
    cbField->clear();
    for (int i = 1; i <= kFieldCount; ++i)
        cbField->addItem(t.sMsgField + QString::number(i));
    cbField->setCurrentIndex(std::max(field, 0));
    FillRadixCaptions();
}

void TFmBatchGenNoRepeat::FillRadixCaptions()
{
    // Clearing loses the choice, so it is read first and put back; with no choice, the first style
    // is selected.
    const int style = cbRadix->currentIndex();
    const TBatchGenTexts t = TBatchGenTexts::Current();
    cbRadix->clear();
    // Five captions, so the valid style indexes are 0 to 4, the range ReadSetting accepts.
    cbRadix->addItems({t.Radix0, t.Radix1, t.Radix2, t.Radix3, t.Radix4});
    cbRadix->setCurrentIndex(std::max(style, 0));
}

void TFmBatchGenNoRepeat::SetData(TLabelBatchGenNoRepeat &setting, TLabelPrint &document, TRecordTable &table,
                                  TDesignEvents *events)
{
    FSetting = &setting;
    FDocument = &document;
    FTable = &table;
    FEvents = events;
    // Only from here do the controls show the setting; before SetData, OK, date filling and saving
    // return early on null pointers.
    ReadSetting();
}

void TFmBatchGenNoRepeat::ReadSetting()
{
    // Without a setting the controls keep their defaults.
    if (FSetting == nullptr)
        return;
    const TLabelBatchGenNoRepeat &s = *FSetting;
    // An index from a file beyond the lists selects nothing rather than something else.
    cbField->setCurrentIndex(s.FieldIndex >= 0 && s.FieldIndex < kFieldCount ? s.FieldIndex : -1);
    const std::array<const QString *, 3> prefixes = {&s.Prefix1, &s.Prefix2, &s.Prefix3};
    const std::array<const QString *, 3> suffixes = {&s.Suffix1, &s.Suffix2, &s.Suffix3};
    for (size_t i = 0; i < 3; ++i) {
        edPrefix[i]->setText(*prefixes[i]);
        edSuffix[i]->setText(*suffixes[i]);
    }
    // Only 1 checks the box; any other stored number shows unchecked and is written back as 0.
    ckIsDate1->setChecked(s.IsDate1 == 1);
    ckIsDate2->setChecked(s.IsDate2 == 1);
    // An out-of-range format selects nothing, and WriteControls then keeps the stored value.
    cbDateFmt1->setCurrentIndex(s.DateFmt1 >= 0 && s.DateFmt1 < kBatchDateFormatCount ? s.DateFmt1 : -1);
    cbDateFmt2->setCurrentIndex(s.DateFmt2 >= 0 && s.DateFmt2 < kBatchDateFormatCount ? s.DateFmt2 : -1);
    edLen->setText(QString::number(s.SNLen));
    // The initial value is shown trimmed.
    edInitValue->setText(Trim(s.ValueFirst).toString());
    edStep->setText(QString::number(s.ValueStep));
    edNum->setText(QString::number(s.Count));
    cbRadix->setCurrentIndex(s.Style >= 0 && s.Style <= 4 ? s.Style : -1);
    edChars->setText(s.CharsUsed);
}

void TFmBatchGenNoRepeat::WriteControls(TLabelBatchGenNoRepeat &s) const
{
    // A blank field selection keeps the stored index instead of writing -1; the date formats and
    // the radix below work the same way.
    if (cbField->currentIndex() >= 0)
        s.FieldIndex = cbField->currentIndex();
    s.Prefix1 = Trimmed(edPrefix[0]);
    s.Prefix2 = Trimmed(edPrefix[1]);
    s.Prefix3 = Trimmed(edPrefix[2]);
    s.Suffix1 = Trimmed(edSuffix[0]);
    s.Suffix2 = Trimmed(edSuffix[1]);
    s.Suffix3 = Trimmed(edSuffix[2]);
    s.IsDate1 = ckIsDate1->isChecked() ? 1 : 0;
    s.IsDate2 = ckIsDate2->isChecked() ? 1 : 0;
    if (cbDateFmt1->currentIndex() >= 0)
        s.DateFmt1 = cbDateFmt1->currentIndex();
    if (cbDateFmt2->currentIndex() >= 0)
        s.DateFmt2 = cbDateFmt2->currentIndex();
    // Text that is not a number falls back to a length of 5, a step of 1 and a count of 100; e.g.
    // an empty count stores 100.
    s.SNLen = StrToIntDef(Trimmed(edLen), 5);
    s.ValueFirst = Trimmed(edInitValue);
    s.ValueStep = StrToIntDef(Trimmed(edStep), 1);
    s.Count = StrToIntDef(Trimmed(edNum), 100);
    if (cbRadix->currentIndex() >= 0)
        s.Style = cbRadix->currentIndex();
    s.CharsUsed = Trimmed(edChars);
}

void TFmBatchGenNoRepeat::SaveSetting()
{
    if (FSetting != nullptr)
        WriteControls(*FSetting);
}

void TFmBatchGenNoRepeat::CommitSetting()
{
    // Through the commit path: the settings are part of what Undo gives back.
    if (FDocument != nullptr)
        CommitChange(*FDocument, FEvents, [this](TLabelPrint &) { SaveSetting(); });
    else
        SaveSetting();
}

void TFmBatchGenNoRepeat::ActionOKExecute()
{
    // Without all three bindings OK does nothing, and the dialog stays open.
    if (FSetting == nullptr || FTable == nullptr || FDocument == nullptr)
        return;
    // The checks see the controls as typed; a length that is no number counts as 0 here.
    TLabelBatchGenNoRepeat shown = *FSetting;
    WriteControls(shown);
    // The check gets the typed length separately, 0 when it is not a number, while the copy
    // carries the fallback of 5.
    CheckBatchGen(shown, StrToIntDef(Trimmed(edLen), 0));
    // The checked CharsUsed goes back into the entry before the commit, because the commit reads
    // the entries again.
    edChars->setText(shown.CharsUsed);
    // Committed before generation so that GenerateBatch reads the setting as the controls show it.
    CommitSetting();
    // The codes generated are used: the first value they moved on is no edit Undo takes back.
    TBatchGenOutcome outcome;
    CommitProgress(*FDocument, FEvents, cfTexts, [this, &outcome](TLabelPrint &document) {
        outcome = GenerateBatch(*FSetting, *FTable);
        // The document is flagged as modified only when rows were appended.
        if (outcome.Appended > 0)
            document.IsModified = true;
    });
    // The generator's new first value goes into the entry; otherwise the commit in done would
    // write the old entry back over it.
    edInitValue->setText(FSetting->ValueFirst);
    // An empty Error means generation reported no problem.
    if (!outcome.Error.isEmpty())
        RaiseToErrorSink(outcome.Error);
    // accept reaches done, which commits the controls once more.
    accept();
}

void TFmBatchGenNoRepeat::ActionCancelExecute()
{
    // reject also reaches done, so the edits are committed on cancel too.
    reject();
}

void TFmBatchGenNoRepeat::btDate1Click()
{
    FillDate(TBatchDatePart::Prefix2);
}

void TFmBatchGenNoRepeat::btDate2Click()
{
    FillDate(TBatchDatePart::Suffix2);
}

void TFmBatchGenNoRepeat::FillDate(TBatchDatePart part)
{
    if (FSetting == nullptr)
        return;
    // The date goes into the entry; the document takes the settings when the dialog closes.
    TLabelBatchGenNoRepeat shown = *FSetting;
    WriteControls(shown);
    // The date is filled into the copy; only the chosen entry takes the result, and the setting is
    // left as it was.
    FillBatchDate(shown, part);
    const bool prefix = part == TBatchDatePart::Prefix2;
    (prefix ? edPrefix[1] : edSuffix[1])->setText(prefix ? shown.Prefix2 : shown.Suffix2);
}

void TFmBatchGenNoRepeat::done(int result)
{
    // Every close, accepted or not, commits the controls before the base class finishes the
    // dialog.
    CommitSetting();
    TQuibForm::done(result);
}
