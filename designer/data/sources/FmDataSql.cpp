/*
 * Builds and drives the SQL data source dialog. The constructor lays out the controls and wires
 * them, UpdateMsg sets every caption, and SetData binds a document, notes how its connection stood
 * and fills the controls from its TLabelSql. Test, Get data and the write-back test go through
 * ConnectShown, which connects with the settings as the controls show them (Shown), not the saved
 * ones; ShowRows then makes the grid and the Save-to button follow the connection. Save commits
 * the controls through CommitChange and accepts. reject runs RestoreSource, which uses FTouched,
 * FWasOpen and FRowBefore, captured in SetData, to put the connection back; FPositioning keeps the
 * grid's own repositioning from counting as a pick.
 */
#include "designer/data/sources/FmDataSql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "data/table/ControlsHeld.h"
#include "designer/base/DesignEvents.h"
#include "designer/base/DocumentCommit.h"
#include "designer/base/MenuToolButton.h"
#include "designer/base/MsgBox.h"
#include "designer/base/SlotGuard.h"
#include "designer/data/sources/FmDataSqlModel.h"
#include "designer/data/sources/FmDataSqlTexts.h"
#include "designer/data/sources/SourceDialogParts.h"
#include "engine/binding/SqlSource.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Utils.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"

namespace {

// The record table takes at most this many columns of a result: field1 .. field20.
constexpr int kCopyColumns = 20;
// Default width of each field column in pixels; column 0, the row number, is sized to its header's
// hint in ShowRows instead.
constexpr int kFieldColumnWidth = 120;

// The source's own message says only that the database could not be reached; the user needs
// the driver's reason as well (a wrong password, an unknown table).
template <class Fn> void WithDriverDetail(const TSqlSource &source, Fn &&work)
{
    // Only EAppError is caught; any other exception passes through untouched.
    try {
        work();
    } catch (const EAppError &error) {
        const QString detail = source.LastErrorDetail();
        // Rethrown unchanged when the source has no detail or the message already holds it, so the
        // detail is never added twice.
        if (detail.isEmpty() || error.Message().contains(detail))
            throw;
        // Otherwise a new error carries the message with the driver's detail on a second line.
        throw EAppError(error.Message() + QLatin1Char('\n') + detail);
    }
}

} // namespace

// CreateControls must come first: ConnectEvents connects to the buttons and the grid's selection
// model it makes, and UpdateMsg sets text on every control.
TFmDataSql::TFmDataSql(QWidget *parent) : TQuibForm(parent, TBorderStyle::bsSizeable)
{
    CreateControls();
    ConnectEvents();
    // A view with no natural size of its own: the window opens at a share of the screen.
    SetWorkAreaShare(0.7);
    UpdateMsg();
}

TFmDataSql::~TFmDataSql() = default;

void TFmDataSql::CreateControls()
{
    QWidget *client = Client();
    auto *grid = new QGridLayout(client);
    // Nine labels: indexes 0 to 6 sit beside the seven field controls, 7 and 8 above the read and
    // write query editors.
    for (QLabel *&label : FLabels)
        label = new QLabel(client);
    cbDriver = new QComboBox(client);
    // The names of the database kinds are the same in every language.
    cbDriver->addItems({QStringLiteral("MS SQL Server"), QStringLiteral("FireBird"), QStringLiteral("MySQL")});
    edServer = new QLineEdit(client);
    edDatabase = new QLineEdit(client);
    edUser = new QLineEdit(client);
    edPassword = new QLineEdit(client);
    edPassword->setEchoMode(QLineEdit::Password);
    cbBeginPos = new QComboBox(client);
    cbRecStep = new QComboBox(client);
    chkEnableWrite = new QCheckBox(client);
    const std::array<QWidget *, 7> fields = {cbDriver, edServer, edDatabase, edUser, edPassword, cbBeginPos, cbRecStep};
    for (size_t i = 0; i < fields.size(); ++i) {
        grid->addWidget(FLabels[i], static_cast<int>(i), 0);
        grid->addWidget(fields[i], static_cast<int>(i), 1);
    }
    // Row i of columns 0 and 1 holds FLabels[i] and fields[i]; the check box takes row 7 without a
    // label, its caption being its own text.
    grid->addWidget(chkEnableWrite, 7, 1);

    memoSqlRead = new QPlainTextEdit(client);
    memoSqlWrite = new QPlainTextEdit(client);
    for (QPlainTextEdit *memo : {memoSqlRead, memoSqlWrite}) {
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setTabChangesFocus(true);
    }
    grid->addWidget(FLabels[7], 0, 2);
    // The read editor spans rows 1 to 3 and the write editor rows 5 to 7, so column 2 lines up
    // with the seven fields; column 2 takes all extra width.
    grid->addWidget(memoSqlRead, 1, 2, 3, 1);
    grid->addWidget(FLabels[8], 4, 2);
    grid->addWidget(memoSqlWrite, 5, 2, 3, 1);
    grid->setColumnStretch(2, 1);

    gridData = new QTableView(client);
    // Parented to the view, so it goes with it; it reads rows from the source SetData gives it.
    FModel = new TSqlRowsModel(gridData);
    gridData->setModel(FModel);
    gridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridData->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridData->setSelectionMode(QAbstractItemView::SingleSelection);
    gridData->verticalHeader()->hide();
    gridData->horizontalHeader()->setDefaultSectionSize(kFieldColumnWidth);
    // The grid spans all three columns on row 8, the row that takes all extra height.
    grid->addWidget(gridData, 8, 0, 1, 3);
    grid->setRowStretch(8, 1);

    btTest = new QPushButton(client);
    btGetData = new QPushButton(client);
    btTestWrite = new QPushButton(client);
    btSaveTo = new TMenuToolButton(client);
    btSaveTo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *saveToMenu = new QMenu(btSaveTo);
    // The action has no text until UpdateMsg sets it.
    ActionSaveToTable1 = saveToMenu->addAction(QString());
    btSaveTo->setMenu(saveToMenu);
    btSave = new QPushButton(client);
    btCancel = new QPushButton(client);
    for (QPushButton *button : {btTest, btGetData, btTestWrite, btCancel})
        button->setAutoDefault(false);
    // Only Save is the default button, so Enter in a field saves rather than running a test or
    // cancelling.
    btSave->setDefault(true);
    auto *buttons = new QHBoxLayout;
    for (QWidget *button : std::initializer_list<QWidget *>{btTest, btGetData, btTestWrite, btSaveTo})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    grid->addLayout(buttons, 9, 0, 1, 3);
    // Each row ties a control to its TLabelSql member; ShowFields and StoreFields walk this list
    // both ways, so a setting without a row here is neither shown nor stored.
    FFields = {
        ChoiceRow(cbDriver, &TLabelSql::DriverID), // an id beyond the list connects to the first entry
        TextRow(edServer, &TLabelSql::Server),
        TextRow(edDatabase, &TLabelSql::Database),
        TextRow(edUser, &TLabelSql::UserName),
        TextRow(edPassword, &TLabelSql::Password),
        ChoiceRow(cbBeginPos, &TLabelSql::BeginPos, &BeginPosIndex),
        ChoiceRow(cbRecStep, &TLabelSql::RecStep, &RecStepIndex),
        CheckRow(chkEnableWrite, &TLabelSql::EnableWrite),
        LinesRow(memoSqlRead, &TLabelSql::SqlRead),
        LinesRow(memoSqlWrite, &TLabelSql::SqlWrite),
    };
    // With no document yet the grid shows no rows and Save-to stays disabled.
    ShowRows();
}

void TFmDataSql::ConnectEvents()
{
    ConnectGuarded(btTest, &QPushButton::clicked, this, &TFmDataSql::ActionTestExecute);
    ConnectGuarded(btGetData, &QPushButton::clicked, this, &TFmDataSql::ActionGetDataExecute);
    ConnectGuarded(btTestWrite, &QPushButton::clicked, this, &TFmDataSql::ActionTestWriteExecute);
    ConnectGuarded(ActionSaveToTable1, &QAction::triggered, this, &TFmDataSql::ActionSaveToTable1Execute);
    ConnectGuarded(btSave, &QPushButton::clicked, this, &TFmDataSql::ActionSaveExecute);
    // Cancel goes through the overridden reject, which restores the connection.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Clicks and the arrow keys alike; the grid's own positioning (ShowRows) is not a pick.
    connect(gridData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex &current) {
                // A pick moves the source and emits TextsChanged; during ShowRows that would only
                // repeat the row the source already stands on.
                if (!FPositioning)
                    RowPicked(current);
            }));
}

void TFmDataSql::UpdateMsg()
{
    // Captions are read on each call, so calling it again relabels the dialog in the language now
    // chosen.
    const TFmDataSqlTexts t = TFmDataSqlTexts::Current();
    setWindowTitle(t.Title);
    // The order must match FLabels: label i heads field i, 7 and 8 the two query editors.
    const std::array<const QString *, 9> labels = {&t.DatabaseType, &t.ServerIP,   &t.DBName,  &t.DBUser,  &t.DBPass,
                                                   &t.StartPos,     &t.CursorMove, &t.ReadSql, &t.WriteSql};
    for (size_t i = 0; i < labels.size(); ++i)
        FLabels[i]->setText(*labels[i]);
    RefillCombo(cbBeginPos, {t.FromFirstRecord, t.FromCurRecord});
    RefillCombo(cbRecStep, {t.RecStep0, t.RecStep1});
    chkEnableWrite->setText(t.EnableWrite);
    btTest->setText(t.ActionTest);
    btGetData->setText(t.ActionGetData);
    btTestWrite->setText(t.ActionTestWrite);
    btSaveTo->setText(t.SaveTo);
    ActionSaveToTable1->setText(t.Table1);
    btSave->setText(t.ActionSave);
    btCancel->setText(t.ActionCancel);
}

void TFmDataSql::SetData(TLabelPrint &document, TDesignEvents *events)
{
    FDocument = &document;
    // Drops this dialog's DocumentReplacing handler on the previous events object, so a second
    // SetData never leaves two handlers.
    if (FEvents)
        disconnect(FEvents, &TDesignEvents::DocumentReplacing, this, nullptr);
    FEvents = events;
    // A replaced document takes its connection with it: the dialog lets go and closes.
    if (FEvents) {
        connect(FEvents, &TDesignEvents::DocumentReplacing, this, [this](TLabelPrint *old) {
            // Only a replacement of the bound document closes the dialog; other documents are
            // ignored.
            if (old != FDocument)
                return;
            FDocument = nullptr;
            // The grid stops reading the replaced document's source; with FDocument now null,
            // reject skips RestoreSource.
            FModel->SetSource(nullptr);
            reject();
        });
    }
    const TSqlSource &source = Source();
    FTouched = false;
    // FWasOpen and FRowBefore record the connection as found; RestoreSource reads them only once
    // FTouched is set by ConnectShown or the write-back test.
    FWasOpen = source.IsOpen();
    FRowBefore = source.RowNo();
    FModel->SetSource(&source);
    // The controls take the saved values first, then the grid shows any query already open, at its
    // current row.
    ReadSetting();
    ShowRows();
}

TSqlSource &TFmDataSql::Source() const
{
    // Needs a bound document; every caller checks FDocument or has just set it.
    return FDocument->Sql();
}

void TFmDataSql::ReadSetting()
{
    if (FDocument == nullptr)
        return;
    ShowFields(FFields, FDocument->FLabelSql);
}

void TFmDataSql::WriteControls(TLabelSql &sql) const
{
    StoreFields(FFields, sql);
}

void TFmDataSql::SaveSetting()
{
    if (FDocument != nullptr)
        WriteControls(FDocument->FLabelSql);
}

TLabelSql TFmDataSql::Shown() const
{
    // Starts from the saved record, so members with no control, RecNo among them, keep their saved
    // values.
    TLabelSql sql = FDocument->FLabelSql;
    WriteControls(sql);
    return sql;
}

void TFmDataSql::ShowRows()
{
    FModel->Reload();
    // Column 0 is fitted to its header's size hint after each reload; the field columns keep the
    // default width.
    gridData->setColumnWidth(0, gridData->horizontalHeader()->sectionSizeHint(0));
    // Save-to is enabled only while a query is open with at least one row to copy.
    const bool hasRows = FDocument != nullptr && Source().IsOpen() && Source().RowCount() > 0;
    ActionSaveToTable1->setEnabled(hasRows);
    btSaveTo->setEnabled(hasRows);
    if (!hasRows)
        return;
    // The row a run from the current record starts at.
    const QModelIndex current = FModel->index(static_cast<int>(Source().RowNo()) - 1, 0);
    // Brackets only setCurrentIndex, the call that emits currentRowChanged.
    FPositioning = true;
    gridData->selectionModel()->setCurrentIndex(current,
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FPositioning = false;
    gridData->scrollTo(current);
}

void TFmDataSql::ConnectShown(bool openRead)
{
    TSqlSource &source = Source();
    // Set before any attempt, so even a failed connect makes Cancel restore the saved connection.
    FTouched = true;
    // Asked for by the user: try again even where the same settings failed a moment ago.
    source.ResetFailure();
    const TLabelSql shown = Shown();
    try {
        // Connect only reaches the database; Open also runs the read query, which gives the grid
        // its rows.
        WithDriverDetail(source, [&] { openRead ? source.Open(shown) : source.Connect(shown); });
    } catch (...) {
        ShowRows(); // a failure drops the rows too
        throw;
    }
    ShowRows();
}

void TFmDataSql::ActionTestExecute()
{
    if (FDocument == nullptr)
        return;
    {
        // The wait cursor ends with this scope, before the message box; a failure throws past the
        // message.
        TWaitCursor wait;
        ConnectShown(false);
    }
    ShowMsgLang(TFmDataSqlMessages::Current().sMsgConnectOK, windowTitle(), UiLanguageID());
}

void TFmDataSql::ActionGetDataExecute()
{
    if (FDocument == nullptr)
        return;
    TWaitCursor wait;
    ConnectShown(true);
}

void TFmDataSql::ActionTestWriteExecute()
{
    if (FDocument == nullptr)
        return;
    // Taken before the wait scope, since both the field check and the final message use it.
    const TFmDataSqlMessages messages = TFmDataSqlMessages::Current();
    {
        TWaitCursor wait;
        TSqlSource &source = Source();
        const TLabelSql shown = Shown();
        // The rows must be those of the read query shown; the grid then shows them too.
        if (!source.IsOpenFor(shown))
            ConnectShown(true);
        // An empty result stops here, before any parameter is checked or anything is written.
        if (source.RowCount() == 0)
            throw EAppError(CurrentLang().Msg(&TGLang::sMsgSqlDataIsEmpty));
        // Every parameter must name a field before anything is written; the scanner is the
        // one the print run binds with, so a colon inside a quoted text is no parameter.
        const QStringList fields = source.FieldNames();
        // The write queries' lines are joined with newlines and scanned as one text. Example: a
        // write query with :id and :qty passes only when the read query has fields id and qty,
        // matched case-sensitively.
        for (const QString &name : ScanSqlParameters(shown.SqlWrite.join(QLatin1Char('\n')), source.Dialect())) {
            if (!fields.contains(name))
                throw EAppError(messages.FieldNotExist(name));
        }
        // Needed when ConnectShown was skipped because the shown query was already open: the write
        // still counts as use, so Cancel restores.
        FTouched = true;
        // Both the prepare and the run use the shown write queries, not the saved ones.
        source.PrepareWrite(shown.SqlWrite);
        source.ExecuteWrite();
    }
    ShowMsgLang(messages.sMsgExeOK, windowTitle(), UiLanguageID());
}

void TFmDataSql::ActionSaveToTable1Execute()
{
    // Nothing to copy without an open query that has rows; ShowRows disables the button then too.
    if (FDocument == nullptr || !Source().IsOpen() || Source().RowCount() == 0)
        return;
    const TSqlSource &source = Source();
    TRecordTable &table = FDocument->Table();
    // The fewest of 20, the query's field count and the table's fields from field1 on. Example: 25
    // query fields into a table with 30 fields from field1 on copy 20; a query of 3 fields copies
    // 3.
    const int columns = static_cast<int>(std::min<qsizetype>(
        {kCopyColumns, source.FieldNames().size(), static_cast<qsizetype>(table.FieldCount() - TdmBar::kField1)}));
    {
        TWaitCursor wait;
        TControlsHeld held(table);
        // Source rows count from 1, as RowValues takes them; each becomes one appended record.
        for (qsizetype row = 1; row <= source.RowCount(); ++row) {
            const QVariantList values = source.RowValues(row);
            table.Append();
            try {
                for (int i = 0; i < columns; ++i) {
                    // A null value leaves the new record's field as Append made it.
                    if (!values[i].isNull())
                        table.SetString(TdmBar::kField1 + i, VarToStr(values[i]));
                }
                table.Post();
            } catch (...) {
                // The failed row is cancelled so no half-filled record stays in edit; rows posted
                // before it stay in the table.
                table.Cancel();
                throw;
            }
        }
    }
    const TFmDataSqlMessages messages = TFmDataSqlMessages::Current();
    ShowMsgLang(messages.sMsgSaveOK, messages.sMsgSave, UiLanguageID());
}

void TFmDataSql::RowPicked(const QModelIndex &index)
{
    // Grid row 0 is source row 1; a move the source refuses ends the pick without notifying.
    if (FDocument == nullptr || !index.isValid() || !Source().MoveTo(index.row() + 1))
        return;
    // The document is told the pick came from the SQL source; TextsChanged then asks for the
    // label's texts at the new row.
    FDocument->RecordPicked(TPrintSource::Sql);
    if (FEvents)
        emit FEvents->TextsChanged();
}

void TFmDataSql::ActionSaveExecute()
{
    if (FDocument != nullptr) {
        // Through the commit path: the settings are part of what Undo gives back.
        CommitChange(*FDocument, FEvents, [this](TLabelPrint &document) {
            WriteControls(document.FLabelSql);
            TSqlSource &source = Source();
            TLabelSql &sql = document.FLabelSql;
            // Compared with the settings just written, so RecNo is taken only when the open query
            // is the saved settings' own.
            if (source.IsOpenFor(sql)) {
                // The row picked is where a run from the current record starts.
                sql.RecNo = static_cast<int>(source.RowNo());
            } else if (source.IsConnected() || source.IsOpen()) {
                // Opened with values that were not saved: it must not feed the label.
                source.Close();
            }
        });
    }
    // Reached even without a document, when nothing is stored; a throw from the commit skips it
    // and the dialog stays open.
    accept();
}

void TFmDataSql::reject()
{
    // With no document, never bound or replaced, there is nothing to restore; RestoreSource runs
    // before the base class closes the dialog.
    if (FDocument != nullptr)
        RunGuarded([this] { RestoreSource(); });
    TQuibForm::reject();
}

void TFmDataSql::RestoreSource()
{
    // Nothing ran with other values, so the connection is left as found.
    if (!FTouched)
        return;
    // Cleared first, so a repeated reject or a failure below never runs the restore again.
    FTouched = false;
    TSqlSource &source = Source();
    const TLabelSql &saved = FDocument->FLabelSql;
    // Open for the saved settings: only the row moves back. Example: found open at row 5, the user
    // runs Get data with saved values and picks row 9; Cancel returns to row 5.
    if (FWasOpen && source.IsOpenFor(saved)) {
        source.MoveTo(FRowBefore);
    } else {
        // Otherwise it was used with other values: it is closed, and reopened with the saved
        // settings only if it was open when found.
        source.Close();
        if (FWasOpen) {
            TWaitCursor wait;
            source.ResetFailure();
            // If the reopen fails the row is not moved and the grid shows no rows.
            if (source.TryOpen(saved))
                source.MoveTo(FRowBefore);
        }
    }
    ShowRows();
    // Listeners ask for the label's texts again from the restored connection.
    if (FEvents)
        emit FEvents->TextsChanged();
}
