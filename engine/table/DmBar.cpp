#include "engine/table/DmBar.h"

#include <QSqlError>
#include <atomic>

#include "engine/foundation/GLang.h"
#include "platform/AppError.h"
#include "platform/DataRoot.h"

TdmBar *dmBar = nullptr;

namespace {

constexpr int kTextFields = 20;
constexpr int kTextWidth = 20; // characters shown in the grids

std::atomic<int> gInstance{0};

struct TDisplayLabel {
    int field;
    const char *key;
    const char *text;
};

const TDisplayLabel kFixedLabels[] = {
    {TdmBar::kId, "ID", "序号"},
    {TdmBar::kPrintCnt, "PrintCnt", "打印次数"},
    {TdmBar::kPrintTime, "PrintTime", "打印时间"},
};

} // namespace

void DefineRecordFields(TRecordTable &table)
{
    table.AddField(QStringLiteral("id"), TFieldKind::Integer);
    for (int i = 1; i <= kTextFields; ++i)
        table.AddField(QStringLiteral("field%1").arg(i), TFieldKind::String, 100);
    table.AddField(QStringLiteral("print_cnt"), TFieldKind::Integer);
    table.AddField(QStringLiteral("print_time"), TFieldKind::String, 30);
    for (int i = 0; i < kTextFields; ++i) {
        table.SetDisplayWidth(TdmBar::kField1 + i, kTextWidth);
        table.SetDisplayLabel(TdmBar::kField1 + i, QStringLiteral("字段%1").arg(i + 1));
    }
    for (const TDisplayLabel &label : kFixedLabels)
        table.SetDisplayLabel(label.field, QString::fromUtf8(label.text));
}

TdmBar::TdmBar(QObject *parent) : QObject(parent)
{
    const int instance = ++gInstance;
    FConnLiteName = QStringLiteral("connLite_%1").arg(instance);
    DefineRecordFields(qrData);
    qrData.SetAfterScroll([this] { qrDataAfterScroll(); });
    UpdateMsg();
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
        throw EAppError(connLite.lastError().text());
}

void TdmBar::UpdateMsg()
{
    const TLangSection section = gLang ? gLang->Section(QStringLiteral("DmBar")) : TLangSection();
    qrData.DisableControls(); // the grids repaint their headers once, at the end
    for (const TDisplayLabel &label : kFixedLabels)
        qrData.SetDisplayLabel(label.field, section.Text(QLatin1String(label.key), QString::fromUtf8(label.text)));
    const QString word = section.Text(QStringLiteral("Field"), QStringLiteral("字段"));
    for (int i = 0; i < kTextFields; ++i)
        qrData.SetDisplayLabel(kField1 + i, word + QString::number(i + 1));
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
        },
        Qt::QueuedConnection);
}
