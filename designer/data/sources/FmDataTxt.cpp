/*
 * Builds the text-file data source dialog and its preview. The controls edit FRecord, the copy
 * SetData takes; each Get data stores the controls into FRecord, reads the file into the in-memory
 * FPreview table and refills the grid from it. SetData shows the record and loads the preview at
 * once. Save stores the controls and accepts; Cancel leaves FRecord as the last Get data stored
 * it. SameTxtSource compares two records on their stored members only.
 */
#include "designer/data/sources/FmDataTxt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <tuple>

#include "data/table/RecordImport.h"
#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/sources/FmDataTxtTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Utils.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"

namespace {

constexpr int kPreviewFields = 20;

// A member left out of this tie is ignored by SameTxtSource.
auto Stored(const TLabelTxtData &r)
{
    return std::tie(r.FileName, r.Delimeter, r.BeginPos, r.RecStep, r.CurPos);
}

} // namespace

bool SameTxtSource(const TLabelTxtData &a, const TLabelTxtData &b)
{
    return Stored(a) == Stored(b);
}

TFmDataTxt::TFmDataTxt(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    QWidget *client = Client();
    auto *grid = new QGridLayout(client);
    for (QLabel *&label : FLabels)
        label = new QLabel(client);
    edFileName = new QLineEdit(client);
    edFileName->setReadOnly(true); // chosen through the open button only
    btOpen = new QPushButton(QStringLiteral("..."), client);
    btOpen->setFixedWidth(32);
    btClear = new QToolButton(client);
    btClear->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    cbSeparator = new QComboBox(client);
    cbBeginPos = new QComboBox(client);
    cbRecStep = new QComboBox(client);
    edCurPos = new TVecIntegerEdit(client);
    grid->addWidget(FLabels[0], 0, 0);
    grid->addWidget(edFileName, 0, 1);
    grid->addWidget(btOpen, 0, 2);
    grid->addWidget(btClear, 0, 3);
    // Rows 1 to 4: FLabels[i + 1] beside each control, which spans columns 1 to 3 under the file
    // name and its two buttons.
    const std::array<QWidget *, 4> rows = {cbSeparator, cbBeginPos, cbRecStep, edCurPos};
    for (size_t i = 0; i < rows.size(); ++i) {
        grid->addWidget(FLabels[i + 1], static_cast<int>(i) + 1, 0);
        grid->addWidget(rows[i], static_cast<int>(i) + 1, 1, 1, 3);
    }
    // Hidden until a load fails; its text can be selected with the mouse.
    labError = new QLabel(client);
    labError->setWordWrap(true);
    labError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labError->setStyleSheet(QStringLiteral("color: #b00020"));
    labError->hide();
    grid->addWidget(labError, 5, 0, 1, 4);
    gridPreview = new QTableWidget(client);
    gridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPreview->verticalHeader()->hide();
    grid->addWidget(gridPreview, 6, 0, 1, 4);
    grid->setRowStretch(6, 1);
    btGetData = new QPushButton(client);
    btSave = new QPushButton(client);
    btCancel = new QPushButton(client);
    // Save is the default button, so Enter saves rather than opening a file or reloading.
    for (QPushButton *button : {btOpen, btGetData, btCancel})
        button->setAutoDefault(false);
    btSave->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btGetData);
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    grid->addLayout(buttons, 7, 0, 1, 4);

    // One string field of size 100 per name; opened once here, then only emptied and refilled by
    // Get data.
    FPreview = std::make_unique<TRecordTable>();
    for (const QString &name : NumberedFieldNames(QStringLiteral("field")))
        FPreview->AddField(name, TFieldKind::String, 100);
    FPreview->Open();
    FFields = {
        TextRow(edFileName, &TLabelTxtData::FileName),
        ChoiceRow(cbSeparator, &TLabelTxtData::Delimeter), // values beyond the list read as a comma
        ChoiceRow(cbBeginPos, &TLabelTxtData::BeginPos, &BeginPosIndex),
        ChoiceRow(cbRecStep, &TLabelTxtData::RecStep, &RecStepIndex),
        PositionRow(edCurPos, &TLabelTxtData::CurPos),
    };

    ConnectGuarded(btOpen, &QPushButton::clicked, this, &TFmDataTxt::ActionOpenExecute);
    ConnectGuarded(btClear, &QToolButton::clicked, this, &TFmDataTxt::ActionClearExecute);
    ConnectGuarded(btGetData, &QPushButton::clicked, this, &TFmDataTxt::ActionGetDataExecute);
    ConnectGuarded(btSave, &QPushButton::clicked, this, &TFmDataTxt::ActionSaveExecute);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click only asks for the label's texts again; it moves nothing itself.
    connect(gridPreview, &QTableWidget::cellClicked, this, [this] {
        if (FEvents)
            emit FEvents->TextsChanged();
    });
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.6);
    UpdateMsg();
}

TFmDataTxt::~TFmDataTxt() = default;

void TFmDataTxt::UpdateMsg()
{
    const TFmDataTxtTexts t = TFmDataTxtTexts::Current();
    setWindowTitle(t.Caption);
    // The order must match FLabels: 0 heads the file name, 1 to 4 the rows below.
    const std::array<const QString *, 5> labels = {&t.FileName, &t.Separator, &t.BeginPostion, &t.Move, &t.CurPosition};
    for (size_t i = 0; i < labels.size(); ++i)
        FLabels[i]->setText(*labels[i]);
    RefillCombo(cbSeparator, {t.Separator0, t.Separator1, t.Separator2, t.Separator3});
    RefillCombo(cbBeginPos, {t.BeginPostion0, t.BeginPostion1});
    RefillCombo(cbRecStep, {t.RecStep0, t.RecStep1});
    btGetData->setText(t.ActionGetData);
    btSave->setText(t.ActionSave);
    btCancel->setText(t.ActionCancel);
    // ID, then the translated Field word with 1 to 20: 21 columns, the ones ShowPreview fills.
    QStringList headers{t.ID};
    for (int i = 1; i <= kPreviewFields; ++i)
        headers << t.Field + QString::number(i);
    gridPreview->setColumnCount(static_cast<int>(headers.size()));
    gridPreview->setHorizontalHeaderLabels(headers);
}

void TFmDataTxt::SetData(const TLabelTxtData &record, TDesignEvents *events)
{
    FRecord = record;
    FEvents = events;
    ReadSetting();
    // The preview loads at once, from the values just shown.
    ActionGetDataExecute();
}

void TFmDataTxt::ReadSetting()
{
    // Values beyond the lists are shown as a run reads them.
    ShowFields(FFields, FRecord);
}

void TFmDataTxt::SaveSetting()
{
    StoreFields(FFields, FRecord);
}

void TFmDataTxt::ActionGetDataExecute()
{
    // Stored first, so the preview follows the controls, saved or not.
    SaveSetting();
    // Emptied before the read, so a cleared name or a failed load shows no rows from before.
    FPreview->EmptyTable();
    labError->clear();
    labError->hide();
    // An empty file name reads nothing: the grid ends with no rows.
    if (!FRecord.FileName.isEmpty()) {
        try {
            // The lines a run reads, read as the run reads them (a missing file said as the run
            // says it), blank ones included: row n of the preview is the line the current
            // position n prints.
            LoadDelimitedLines(ReadTextLines(FRecord.FileName), *FPreview, NumberedFieldNames(QStringLiteral("field")),
                               0, {TxtDataSeparator(FRecord.Delimeter)}, TBlankLines::Keep);
        } catch (const EAppError &error) {
            // Said here rather than in a box that ends the dialog: the user mends it here.
            FPreview->EmptyTable();
            // The table was emptied again above in case the load stopped after adding lines.
            labError->setText(error.Message());
            labError->show();
        }
    }
    // Runs on every path: loaded, failed or no file.
    ShowPreview();
}

void TFmDataTxt::ShowPreview()
{
    // Grid row n - 1 shows record n, numbered from 1 in column 0.
    gridPreview->setRowCount(static_cast<int>(FPreview->RecordCount()));
    for (int row = 0; row < gridPreview->rowCount(); ++row) {
        gridPreview->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        // Always fields 0 to 19 of each record, the 20 columns headed after ID.
        for (int field = 0; field < kPreviewFields; ++field)
            gridPreview->setItem(row, field + 1, new QTableWidgetItem(FPreview->StringAt(row, field)));
    }
}

void TFmDataTxt::ActionSaveExecute()
{
    // Only stores the controls; the preview is not read again.
    SaveSetting();
    accept();
}

void TFmDataTxt::ActionOpenExecute()
{
    const TFmDataTxtTexts t = TFmDataTxtTexts::Current();
    // Starts from the current file name; the translated filter name is joined with "(*.txt)|*.txt"
    // and passed through QtFileFilter.
    const QString file = DialogRunner().OpenFileName(
        this, windowTitle(), edFileName->text(), QtFileFilter(t.dlgOpenTxtFilter + QStringLiteral("(*.txt)|*.txt")));
    // An empty result changes nothing.
    if (file.isEmpty())
        return;
    edFileName->setText(file);
    // A new file starts at position 1; its preview loads only on Get data.
    edCurPos->setText(QStringLiteral("1"));
}

void TFmDataTxt::ActionClearExecute()
{
    edFileName->clear();
    edCurPos->setText(QStringLiteral("1"));
    // Unlike open, clearing reloads at once, which empties the preview as the name is now empty.
    ActionGetDataExecute();
}
