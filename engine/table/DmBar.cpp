#include "engine/table/DmBar.h"

#include <QSqlError>
#include <atomic>

#include "engine/foundation/GLang.h"
#include "engine/table/SqlReason.h"
#include "engine/table/TableTexts.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

TdmBar *dmBar = nullptr;

namespace {

constexpr int kTextFields = 20;
constexpr int kTextWidth = 20; // characters shown in the grids

std::atomic<int> gInstance{0};

} // namespace

void ApplyRecordCaptions(TRecordTable &table)
{
    const TTableTexts texts = TTableTexts::Current();
    table.SetDisplayLabel(TdmBar::kId, texts.ID);
    for (int i = 0; i < kTextFields; ++i)
        table.SetDisplayLabel(TdmBar::kField1 + i, texts.Field + QString::number(i + 1));
    table.SetDisplayLabel(TdmBar::kPrintCnt, texts.PrintCnt);
    table.SetDisplayLabel(TdmBar::kPrintTime, texts.PrintTime);
}

void DefineRecordFields(TRecordTable &table)
{
    table.AddField(QStringLiteral("id"), TFieldKind::Integer);
    for (int i = 1; i <= kTextFields; ++i)
        table.AddField(QStringLiteral("field%1").arg(i), TFieldKind::String, 100);
    table.AddField(QStringLiteral("print_cnt"), TFieldKind::Integer);
    table.AddField(QStringLiteral("print_time"), TFieldKind::String, 30);
    for (int i = 0; i < kTextFields; ++i)
        table.SetDisplayWidth(TdmBar::kField1 + i, kTextWidth);
    ApplyRecordCaptions(table);
}

TdmBar::TdmBar(QObject *parent) : QObject(parent)
{
    const int instance = ++gInstance;
    FConnLiteName = QStringLiteral("connLite_%1").arg(instance);
    DefineRecordFields(qrData);
    qrData.SetAfterScroll([this] { qrDataAfterScroll(); });
    // The captions follow every later choice of a language, not only the one at start-up.
    if (gLang)
        connect(gLang, &TGLang::LanguageChanged, this, &TdmBar::UpdateMsg);
}

TdmBar::~TdmBar()
{
    connLite = QSqlDatabase();
    if (QSqlDatabase::contains(FConnLiteName))
        QSqlDatabase::removeDatabase(FConnLiteName);
}

void TdmBar::DataModuleCreate()
{
    // The table first: the local database holds nothing the table needs, so its failure
    // must not leave the table closed.
    qrData.Open();
    connLite = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnLiteName);
    connLite.setDatabaseName(DataPath(QStringLiteral("quib.db3")));
    if (!connLite.open())
        throw EAppError(SqlReason(connLite.lastError()));
}

void TdmBar::UpdateMsg()
{
    qrData.DisableControls(); // the grids repaint their headers once, at the end
    ApplyRecordCaptions(qrData);
    qrData.EnableControls();
}

void TdmBar::qrDataAfterScroll()
{
    // Cheap on purpose: a walk over many rows asks once, the refresh runs when idle.
    if (FRefreshPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FRefreshPending = false;
            emit LabelRefreshText();
            emit CurrentRecordChanged(qrData.RecNo());
        },
        Qt::QueuedConnection);
}
