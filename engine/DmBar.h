#pragma once
// The shared data module: the record table every label prints from, the connection to an
// external SQL database with its read query and write-back command, and the local SQLite
// database "quib.db3" in the data root. It belongs to no document; the designer's document
// reaches it through `dmBar`. A print-server request works on tables and connections of
// its own, so this module is used on the main thread only.
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <memory>

#include "engine/RecordTable.h"

// The window message the main window handles by recomputing the document's texts.
constexpr int WM_LABEL_REFRESH_TEXT = 1036;

class TdmBar : public QObject {
    Q_OBJECT
public:
    explicit TdmBar(QObject *parent = nullptr);
    ~TdmBar() override;

    // Opens the record table, then connects the local database (created when missing).
    // A database that cannot be opened raises EAppError; the record table is open by then.
    void DataModuleCreate();
    // Applies the language section "DmBar" to the display labels; runs again by itself
    // whenever the program's language object chooses a language.
    void UpdateMsg();

    // Field positions of `qrData`, in field order.
    static constexpr int kId = 0;
    static constexpr int kField1 = 1; // field1 .. field20 are kField1 .. kField1 + 19
    static constexpr int kPrintCnt = 21;
    static constexpr int kPrintTime = 22;

    TRecordTable qrData;
    // The external database of a document's SQL source, its read query and its write-back
    // command. The data sources set the driver and parameters before they connect.
    QSqlDatabase conn;
    std::unique_ptr<QSqlQuery> qrSql;
    std::unique_ptr<QSqlQuery> cmdWrite;
    // The local database. No feature keeps data in it yet.
    QSqlDatabase connLite;

    QString ConnName() const { return FConnName; }
    QString ConnLiteName() const { return FConnLiteName; }

signals:
    // Every change of the current record of `qrData` ends in one of these once the event
    // loop is idle again, however many changes came before.
    void LabelRefreshText();

private:
    void qrDataAfterScroll();

    QString FConnName;
    QString FConnLiteName;
    std::atomic<bool> FRefreshPending{false};
};

// Builds the field layout of a record table like `qrData` (for private copies), captioned
// in the chosen language.
void DefineRecordFields(TRecordTable &table);
// Captions the fields of such a table in the chosen language.
void ApplyRecordCaptions(TRecordTable &table);

// The program's data module; set by the program block, null before.
extern TdmBar *dmBar;
