#pragma once
// The shared data module: the record table every label prints from and the local SQLite
// database "quib.db3" in the data root. It belongs to no document; the designer's document
// reaches it through `dmBar`. SQL sources are the documents' own: each document opens its
// own connection, so none is kept here. A print-server request works on a table of its
// own, so this module is used on the main thread only.
#include <QObject>
#include <QSqlDatabase>
#include <atomic>

#include "engine/table/RecordTable.h"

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
    // The local database. No feature keeps data in it yet.
    QSqlDatabase connLite;

    QString ConnLiteName() const { return FConnLiteName; }

signals:
    // Every change of the current record of `qrData` ends in one of these once the event
    // loop is idle again, however many changes came before.
    void LabelRefreshText();
    // The current record of `qrData` (its RecNo, -1 for none) once the event loop is idle
    // again after it moved, coalesced as LabelRefreshText is. Views that show the table
    // follow this and nothing else.
    void CurrentRecordChanged(qsizetype row);

private:
    void qrDataAfterScroll();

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
