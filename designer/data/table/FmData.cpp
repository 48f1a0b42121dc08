#include "designer/data/table/FmData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "data/output/MetafileNames.h"
#include "data/table/RecordExport.h"
#include "data/table/RecordImport.h"
#include "data/table/RecordTableModel.h"
#include "designer/base/DesignEvents.h"
#include "designer/base/DialogRunner.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/MenuToolButton.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/serial/FmBatchGenNoRepeat.h"
#include "designer/data/table/FmDataTexts.h"
#include "designer/data/table/FmSelectSheet.h"
#include "designer/data/table/RecordGrid.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Utils.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"

namespace {

// The file dialogs' filters: a name in the chosen language before each pattern.
QString TextFilter()
{
    return QtFileFilter(TFmDataTexts::Current().dlgTxtFilter + QStringLiteral("(*.txt)|*.txt"));
}

// A modal dialog opened from `window` (or from one of its dialogs) is up.
bool ModalDialogOpen(const QWidget &window)
{
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->isModal())
            continue;
        for (const QWidget *up = top->parentWidget(); up; up = up->parentWidget())
            if (up == &window)
                return true;
    }
    return false;
}

} // namespace

TFmData::TFmData(TRecordTable &table, QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable), FTable(table)
{
    CreateControls();
    ConnectEvents();
    UpdateMsg();
    Timer1.setInterval(3000);
    Timer1.start();
}

TFmData::~TFmData() = default;

void TFmData::CreateControls()
{
    QWidget *client = Client();
    auto *column = new QVBoxLayout(client);
    auto *commands = new QHBoxLayout;
    const auto dropDown = [client, commands](QToolButton *&button, std::initializer_list<QAction **> actions) {
        button = new TMenuToolButton(client);
        auto *menu = new QMenu(button);
        for (QAction **action : actions)
            *action = menu->addAction(QString());
        button->setMenu(menu);
        commands->addWidget(button);
    };
    dropDown(ButtonImport, {&ActionImportTxt, &ActionImportExcel, &ActionImportCSV});
    dropDown(ButtonExport, {&ActionExportTxt, &ActionExportExcel});
    dropDown(ButtonClear, {&ActionClearNoPrint, &ActionClearPrint, &ActionClearAll});
    ButtonGenData = new QPushButton(client);
    ButtonLocate = new QPushButton(client);
    ButtonGenBmp = new QPushButton(QStringLiteral("EMF"), client);
    ButtonGenBmp->hide();
    for (QPushButton *button : {ButtonGenData, ButtonLocate, ButtonGenBmp}) {
        button->setAutoDefault(false);
        commands->addWidget(button);
    }
    commands->addStretch();
    column->addLayout(commands);

    auto *settings = new QGridLayout;
    labPrintPos = new QLabel(client);
    labPrintStep = new QLabel(client);
    // Two pairs of exclusive choices: each pair in a widget of its own.
    const auto pair = [client](QRadioButton *&a, QRadioButton *&b) {
        auto *box = new QWidget(client);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        a = new QRadioButton(box);
        b = new QRadioButton(box);
        row->addWidget(a);
        row->addWidget(b);
        return box;
    };
    settings->addWidget(labPrintPos, 0, 0);
    settings->addWidget(pair(rbPrintPosFirst, rbPrintPosCur), 0, 1);
    settings->addWidget(labPrintStep, 1, 0);
    settings->addWidget(pair(rbMoveStep0, rbMoveStep1), 1, 1);
    cbPrintOnce1 = new QCheckBox(client);
    Check_AutoImport1 = new QCheckBox(client);
    Check_IgnoreFirstLine1 = new QCheckBox(client);
    Edit_ImportFileName1 = new QLineEdit(client);
    settings->addWidget(cbPrintOnce1, 0, 2);
    settings->addWidget(Check_IgnoreFirstLine1, 1, 2);
    settings->addWidget(Check_AutoImport1, 2, 0);
    settings->addWidget(Edit_ImportFileName1, 2, 1, 1, 2);
    column->addLayout(settings);

    view1 = new TRecordGrid(client);
    FModel = new TRecordTableModel(FTable, this);
    view1->setModel(FModel);
    view1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view1->setSelectionBehavior(QAbstractItemView::SelectRows);
    view1->setSelectionMode(QAbstractItemView::SingleSelection);
    view1->setSortingEnabled(false);
    view1->verticalHeader()->hide();
    // Fixed row heights: a grid of 100,000 rows must not measure every row's text.
    view1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view1->verticalHeader()->setDefaultSectionSize(view1->fontMetrics().height() + 6);
    view1->horizontalHeader()->setDefaultSectionSize(90);
    // A column is at least as wide as its caption, whatever the language and the fields.
    const auto fitCaptions = [header = view1->horizontalHeader()] {
        for (int section = 0; section < header->count(); ++section)
            header->resizeSection(section, std::max(header->sectionSize(section), header->sectionSizeHint(section)));
    };
    connect(FModel, &QAbstractItemModel::headerDataChanged, this, fitCaptions);
    connect(FModel, &QAbstractItemModel::modelReset, this, fitCaptions);
    connect(FModel, &QAbstractItemModel::columnsInserted, this, fitCaptions);
    fitCaptions();
    column->addWidget(view1, 1);
    labFooter = new QLabel(client);
    column->addWidget(labFooter);
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.7);
}

void TFmData::ConnectEvents()
{
    const struct {
        QAction *action;
        void (TFmData::*command)();
    } table[] = {
        {ActionImportTxt, &TFmData::ActionImportTxtExecute},
        {ActionImportExcel, &TFmData::ActionImportExcelExecute},
        {ActionImportCSV, &TFmData::ActionImportCSVExecute},
        {ActionExportTxt, &TFmData::ActionExportTxtExecute},
        {ActionExportExcel, &TFmData::ActionExportExcelExecute},
        {ActionClearNoPrint, &TFmData::ActionClearNoPrintExecute},
        {ActionClearPrint, &TFmData::ActionClearPrintExecute},
        {ActionClearAll, &TFmData::ActionClearAllExecute},
    };
    for (const auto &row : table)
        ConnectGuarded(row.action, &QAction::triggered, this, row.command);
    ConnectGuarded(ButtonGenData, &QPushButton::clicked, this, &TFmData::ActionBatchGenExecute);
    ConnectGuarded(ButtonLocate, &QPushButton::clicked, this, &TFmData::ActionFirstNoPrintExecute);
    ConnectGuarded(ButtonGenBmp, &QPushButton::clicked, this, &TFmData::ActionGenBmpExecute);
    ConnectGuarded(&Timer1, &QTimer::timeout, this, &TFmData::Timer1Timer);
    // A setting the user changes goes into the document at once, as any edit does: the box
    // switches the watch, which reads the document, and a print does not find a setting
    // there that the window held back (its cancel would then have changed the label).
    for (QAbstractButton *setting :
         std::initializer_list<QAbstractButton *>{rbPrintPosFirst, rbPrintPosCur, rbMoveStep0, rbMoveStep1,
                                                  cbPrintOnce1, Check_AutoImport1, Check_IgnoreFirstLine1})
        ConnectGuarded(setting, &QAbstractButton::clicked, this, &TFmData::WriteSetting);
    ConnectGuarded(Edit_ImportFileName1, &QLineEdit::editingFinished, this, &TFmData::WriteSetting);
    // A chosen row becomes the current record; the label follows it. A click on the row
    // already current is a pick too (it changes no current row).
    connect(view1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex &current) {
                if (!FFollowing && current.isValid())
                    PickRecord(current.row());
            }));
    connect(view1, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex &index) {
                if (index.isValid())
                    PickRecord(index.row());
            }));
    // A reset model forgets the grid's row; the table has not moved.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { ShowRecord(FTable.RecNo()); });
    connect(FModel, &QAbstractItemModel::modelReset, this, &TFmData::UpdateFooter);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TFmData::UpdateFooter);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TFmData::UpdateFooter);
}

void TFmData::UpdateMsg()
{
    const TFmDataTexts t = TFmDataTexts::Current();
    setWindowTitle(t.Title);
    ButtonGenData->setText(t.ButtonGenData);
    ButtonLocate->setText(t.ButtonLocate);
    ButtonClear->setText(t.ButtonClear);
    ButtonImport->setText(t.ButtonImport);
    ButtonExport->setText(t.ButtonExport);
    ActionImportTxt->setText(t.ActionImportTxt);
    ActionImportExcel->setText(t.ActionImportExcel);
    ActionImportCSV->setText(t.ActionImportCSV);
    ActionExportTxt->setText(t.ActionExportTxt);
    ActionExportExcel->setText(t.ActionExportExcel);
    ActionClearNoPrint->setText(t.ActionClearNoPrint);
    ActionClearPrint->setText(t.ActionClearPrint);
    ActionClearAll->setText(t.ActionClearAll);
    labPrintPos->setText(t.PrintPos);
    rbPrintPosFirst->setText(t.PrintPosFirst);
    rbPrintPosCur->setText(t.PrintPosCur);
    labPrintStep->setText(t.PrintStep);
    rbMoveStep0->setText(t.PrintStep0);
    rbMoveStep1->setText(t.PrintStep1);
    cbPrintOnce1->setText(t.PrintOnce);
    Check_AutoImport1->setText(t.AutoImport);
    Check_IgnoreFirstLine1->setText(t.IgnoreFirstLine);
    UpdateFooter();
}

void TFmData::UpdateFooter()
{
    labFooter->setText(QString::number(FTable.RecordCount()));
}

void TFmData::SetDocument(TLabelPrint *document, TDesignEvents *events)
{
    FDocument = document;
    if (events != FEvents) {
        if (FEvents) {
            disconnect(FEvents, &TDesignEvents::CurrentRecordChanged, this, nullptr);
            disconnect(FEvents, &TDesignEvents::ItemsChanged, this, nullptr);
        }
        FEvents = events;
        if (FEvents) {
            connect(FEvents, &TDesignEvents::CurrentRecordChanged, this, &TFmData::ShowRecord);
            // The settings are the document's: an undo, a redo or another window that
            // changes them shows here.
            connect(FEvents, &TDesignEvents::ItemsChanged, this, &TFmData::ReadSetting);
        }
    }
    ReadSetting();
    ShowRecord(FTable.RecNo());
}

void TFmData::ShowRecord(qsizetype row)
{
    QItemSelectionModel *selection = view1->selectionModel();
    FFollowing = true;
    if (row < 0 || row >= FModel->rowCount()) {
        selection->clear();
    } else {
        const int column = std::max(view1->currentIndex().column(), 0);
        const QModelIndex current = FModel->index(static_cast<int>(row), column);
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view1->scrollTo(current);
    }
    FFollowing = false;
}

void TFmData::PickRecord(int row)
{
    if (row < 0 || row >= FTable.RecordCount())
        return;
    FTable.MoveTo(row);
    // Picking the record, the highlighted one included, is how a user asks to print it again
    // after a run that ended on it.
    if (FDocument != nullptr)
        FDocument->RecordPicked(TPrintSource::Table);
}

void TFmData::ReadSetting()
{
    if (FDocument == nullptr)
        return;
    (FDocument->FDataPrintPos1 == 1 ? rbPrintPosCur : rbPrintPosFirst)->setChecked(true);
    (FDocument->FDataMoveStep1 == 1 ? rbMoveStep1 : rbMoveStep0)->setChecked(true);
    cbPrintOnce1->setChecked(FDocument->FDataPrintOnce1 != 0);
    Check_AutoImport1->setChecked(FDocument->FdataAutoImport1);
    Check_IgnoreFirstLine1->setChecked(FDocument->FdataIgnoreFirsLine1);
    // A name being typed stays the user's until the entry is left.
    if (!Edit_ImportFileName1->hasFocus() || !Edit_ImportFileName1->isModified())
        Edit_ImportFileName1->setText(FDocument->FdataImportFile1);
    UpdateFooter();
}

void TFmData::WriteSetting()
{
    if (FDocument == nullptr)
        return;
    // The settings need saving only when one of them changed: the print command writes the
    // file before its count dialog when they do, and a print cancelled there must leave the
    // file alone when the window only showed what the document held.
    const auto settings = [](const TLabelPrint &d) {
        return std::tuple(d.FDataPrintPos1, d.FDataMoveStep1, d.FDataPrintOnce1, d.FdataAutoImport1,
                          d.FdataIgnoreFirsLine1, d.FdataImportFile1);
    };
    CommitChange(*FDocument, FEvents, [this, &settings](TLabelPrint &d) {
        const auto before = settings(d);
        d.FDataPrintPos1 = rbPrintPosCur->isChecked() ? 1 : 0;
        d.FDataMoveStep1 = rbMoveStep1->isChecked() ? 1 : 0;
        d.FDataPrintOnce1 = cbPrintOnce1->isChecked() ? 1 : 0;
        d.FdataAutoImport1 = Check_AutoImport1->isChecked();
        d.FdataIgnoreFirsLine1 = Check_IgnoreFirstLine1->isChecked();
        d.FdataImportFile1 = Trim(Edit_ImportFileName1->text()).toString();
        if (settings(d) != before)
            d.FSettingChanged = true;
    });
}

QString TFmData::ImportFile(const QString &filter)
{
    // The settings as shown, so that the skip-first-line box ticked just now counts.
    WriteSetting();
    return DialogRunner().OpenFileName(this, windowTitle(), QString(), filter);
}

void TFmData::ImportDelimited(const QString &file, TImportKind kind)
{
    if (file.isEmpty())
        return;
    const bool skip = FDocument != nullptr && FDocument->FdataIgnoreFirsLine1;
    // A file that cannot be read leaves the rows that were there.
    CommitRows([&] {
        const bool changed = ReplaceFromFile(FTable, file, kind, skip);
        WatchImported(file);
        return changed;
    });
}

void TFmData::WatchImported(const QString &file)
{
    Edit_ImportFileName1->setText(file);
    if (FDocument != nullptr)
        WatchFile(*FDocument, file);
}

void TFmData::CommitRows(const std::function<bool()> &change)
{
    if (FDocument == nullptr) {
        change();
        return;
    }
    CommitProgress(*FDocument, FEvents, 0, [&change](TLabelPrint &d) {
        if (change())
            d.IsModified = true;
    });
}

void TFmData::ActionImportTxtExecute()
{
    ImportDelimited(ImportFile(TextFilter()), TImportKind::Text);
}

void TFmData::ActionImportCSVExecute()
{
    const QString csv = TFmDataTexts::Current().dlgCsvFilter;
    ImportDelimited(ImportFile(QtFileFilter(csv + QStringLiteral("(*.csv;*.txt)|*.csv;*.txt"))), TImportKind::Csv);
}

void TFmData::ActionImportExcelExecute()
{
    const QString excel = TFmDataTexts::Current().dlgExcelFilter;
    const QString file = ImportFile(QtFileFilter(excel + QStringLiteral("(*.xls;*.xlsx)|*.xls;*.xlsx")));
    if (file.isEmpty())
        return;
    const bool skip = FDocument != nullptr && FDocument->FdataIgnoreFirsLine1;
    TExcelImportHooks hooks;
    hooks.SelectSheet = [this](const QStringList &names) { return TFmSelectSheet::SelectSheet(names, this); };
    hooks.ReportError = [](const QString &caption, const QString &message) {
        ShowMsgLang(message, caption, UiLanguageID());
    };
    // Read into a table of its own: a cancelled sheet choice or a file that is no workbook
    // leaves the rows that were there. Rows read before a failing row replace them, as
    // the message about that row says.
    TRecordTable fresh;
    fresh.CopyLayout(FTable);
    fresh.Open();
    const TExcelImportResult result =
        ImportExcelFile(file, fresh, NumberedFieldNames(QStringLiteral("field")), true, 0, skip ? 1 : 0, hooks);
    if (result.Cancelled || (!result.Error.isEmpty() && result.ErrorRow == 0))
        return;
    CommitRows([&] {
        const bool changed = SwapInRows(FTable, fresh);
        WatchImported(file);
        return changed;
    });
}

void TFmData::ShowExportComplete(qsizetype valuesWithBreaks, qsizetype valuesNotInCodePage)
{
    const TFmDataTexts t = TFmDataTexts::Current();
    QString text = t.sMsgExportComplete;
    if (valuesWithBreaks > 0)
        text += QLatin1Char('\n') + t.sMsgExportBreaks.arg(valuesWithBreaks);
    if (valuesNotInCodePage > 0)
        text += QLatin1Char('\n') + t.sMsgExportCodePage.arg(valuesNotInCodePage);
    ShowMsgLang(text, t.sMsgExport, UiLanguageID());
}

void TFmData::ActionExportTxtExecute()
{
    const QString file = DialogRunner().SaveFileName(this, windowTitle(), QString(), TextFilter());
    if (file.isEmpty())
        return;
    const TTextExportReport report =
        ExportTextFile(file, FTable, NumberedFieldNames(QStringLiteral("Field")), QLatin1Char('\t'), false);
    ShowExportComplete(report.ValuesWithBreaks, report.ValuesNotInCodePage);
}

void TFmData::ActionExportExcelExecute()
{
    const TFmDataTexts t = TFmDataTexts::Current();
    const QString file =
        DialogRunner().SaveFileName(this, windowTitle(), QString(),
                                    QtFileFilter(t.dlgExcelFilter + QStringLiteral("(*.xls)|*.xls|") +
                                                 t.dlgExcel2007Filter + QStringLiteral("(*.xlsx)|*.xlsx")));
    if (file.isEmpty())
        return;
    ExportExcelFile(file, FTable,
                    QStringList{QStringLiteral("print_cnt"), QStringLiteral("print_time")} +
                        NumberedFieldNames(QStringLiteral("Field")));
    ShowExportComplete(0, 0);
}

bool TFmData::SureToClear()
{
    const TFmDataTexts t = TFmDataTexts::Current();
    return AskMsgLang(t.sMsgSureClear, t.sMsgClear, QMessageBox::Yes | QMessageBox::No, UiLanguageID()) ==
           QMessageBox::Yes;
}

void TFmData::Clear(TClearKind kind)
{
    if (SureToClear())
        CommitRows([&] { return ClearRecords(FTable, kind) > 0; });
}

void TFmData::ActionClearNoPrintExecute()
{
    Clear(TClearKind::Unprinted);
}

void TFmData::ActionClearPrintExecute()
{
    Clear(TClearKind::Printed);
}

void TFmData::ActionClearAllExecute()
{
    Clear(TClearKind::All);
}

void TFmData::ActionFirstNoPrintExecute()
{
    LocateFirstUnprinted(FTable);
}

void TFmData::ActionBatchGenExecute()
{
    if (FDocument == nullptr)
        return;
    TFmBatchGenNoRepeat dialog(this);
    dialog.SetData(FDocument->FLabelBatchGenNoRepeat, *FDocument, FTable, FEvents);
    DialogRunner().Exec(dialog);
}

void TFmData::Timer1Timer()
{
    // A dialog of this window may be working on the rows (a batch generation, a clear
    // waiting for its answer): the file's change is taken on the first tick after it closes.
    // Most ticks find nothing to do: asked first, they commit nothing.
    if (FDocument != nullptr && !ModalDialogOpen(*this) && TAutoImport::Due(*FDocument))
        CommitRows([this] { return FAutoImport.Tick(*FDocument, FTable); });
}

void TFmData::ActionGenBmpExecute()
{
    if (FDocument == nullptr || FTable.RecNo() < 0)
        return;
    const QString folder = DialogRunner().ExistingDirectory(this, windowTitle(), QString());
    if (folder.isEmpty())
        return;
    TUniqueFileNames names;
    for (qsizetype row = FTable.RecNo(); row < FTable.RecordCount(); ++row) {
        FTable.MoveTo(row);
        // The label's texts for this row before its symbol is written.
        FDocument->UpdateTextValue();
        const QString stem = SafeFileStem(FTable.StringAt(row, TdmBar::kField1));
        FDocument->Draw2D2Meta(folder + QLatin1Char('/') + names.Next(stem, QStringLiteral(".emf")));
    }
}

void TFmData::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ControlModifier) {
        ButtonGenBmp->show();
        return;
    }
    TQuibForm::keyPressEvent(event);
}

void TFmData::closeEvent(QCloseEvent *event)
{
    WriteSetting();
    TQuibForm::closeEvent(event);
}
