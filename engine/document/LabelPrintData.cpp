// The print data sources of a document: the record table, the SQL source, the text file and
// the serial numbers. A run opens the sources its texts use, caps its record count at what
// they have left, writes print counts back and moves them on after each record.
#include "engine/document/LabelPrint.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "engine/binding/SqlSource.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Utils.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"

// Joins a language message and a file name. When the message ends in a Han character the colon
// takes no space after it; any other message gets ": " before the name.
QString TextFileMessage(QString TGLang::*message, const QString &fileName)
{
    const QString text = CurrentLang().Msg(message);
    const bool han = !text.isEmpty() && text.back().script() == QChar::Script_Han;
    return text + (han ? QStringLiteral(":") : QStringLiteral(": ")) + fileName;
}

// Reads the whole file as text and returns its lines. If the read fails, the error names the file
// as missing when it does not exist and as unreadable otherwise. Empty text gives an empty list.
QStringList ReadTextLines(const QString &fileName)
{
    const TFileBytes file = ReadRegularFile(fileName);
    if (!file.Read()) {
        if (!QFileInfo::exists(fileName))
            throw EAppError(TextFileMessage(&TGLang::sMsgTextFileNotExist, fileName));
        RaiseFileError(&TAppTexts::sMsgCannotRead, fileName, file.Failure);
    }
    const TTextRead read = ReadTextBytes(file.Bytes);
    // A byte that is not text would print, and be saved, as a replacement character.
    if (!read.Whole())
        RaiseFileError(&TAppTexts::sMsgCannotRead, fileName, read.Failure());
    const QString &text = read.Text;
    if (text.isEmpty())
        return {};
    // "\r\n" is tried first, so a CRLF pair counts as one break and not two.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Drops the one empty piece a final line break leaves, so "x\r\n" gives ["x"]. A lone "\n"
    // still gives one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

// The enumerator's value is the slot of that source in FEndedOn.
size_t SourceIndex(TPrintSource source)
{
    return static_cast<size_t>(source);
}

// A limit that is narrower than the one found so far replaces it.
void Narrow(std::optional<quint64> &cap, quint64 count)
{
    // An unset cap takes any count. An equal count leaves the cap as it is.
    if (!cap || count < *cap)
        cap = count;
}

} // namespace

// Sets the three flags from what the texts use and prepares each source before a run. The SQL
// source is opened. The text file's lines are read, and an empty name, a missing file or a file
// with no lines raises. A used but empty record table also raises.
void TLabelPrint::LoadAllData(bool &IsData, bool &IsSqlData, bool &IsTxtData)
{
    IsData = IsUseData();
    IsSqlData = IsUseSqlData();
    IsTxtData = IsUseTxtData();
    if (IsSqlData) {
        // A server that failed before is tried again once per run, not at every redraw.
        Sql().ResetFailure();
        OpenSqlSource(true);
    }
    if (IsTxtData) {
        const TGLang &lang = CurrentLang();
        if (FLabelTxtData.FileName.isEmpty())
            throw EAppError(lang.Msg(&TGLang::sMsgTextFileNameCannotEmpty));
        if (!QFileInfo::exists(FLabelTxtData.FileName))
            throw EAppError(TextFileMessage(&TGLang::sMsgTextFileNotExist, FLabelTxtData.FileName));
        listTxtData = ReadTextLines(FLabelTxtData.FileName);
        if (listTxtData.isEmpty())
            throw EAppError(TextFileMessage(&TGLang::sMsgTextFileNameIsEmpty, FLabelTxtData.FileName));
    }
    if (IsData && Table().IsEmpty())
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgNoData));
}

// Returns the fewest records left among the used sources that move per record, and among the used
// serial numbers. A negative count is treated as 0. Without any limit the result is empty.
// Example: SQL 8 rows, text file 5 lines from the start, so the cap is 5.
std::optional<quint64> TLabelPrint::GetMaxRecordCnt(bool IsData, bool IsSqlData, bool IsTxtData) const
{
    std::optional<quint64> cap;
    const std::pair<bool, TPrintSource> sources[] = {
        {IsSqlData, TPrintSource::Sql}, {IsData, TPrintSource::Table}, {IsTxtData, TPrintSource::TextFile}};
    for (const auto &[used, source] : sources) {
        if (const std::optional<qsizetype> left = used ? SourceRecordsLeft(source) : std::nullopt)
            Narrow(cap, static_cast<quint64>(std::max<qsizetype>(*left, 0)));
    }
    if (IsUseSNAny())
        Narrow(cap, SNGetLeftMin());
    return cap;
}

// Empty for a source that gives every label the same record. A begin position of 0 means the run
// rewinds, so every record counts. Otherwise counting starts at the current record, less one when
// the run steps past it.
std::optional<qsizetype> TLabelPrint::SourceRecordsLeft(TPrintSource source) const
{
    if (!MovesPerRecord(source))
        return std::nullopt;
    const qsizetype after = StartsAfterCurrent(source) ? 1 : 0;
    switch (source) {
    case TPrintSource::Table: {
        const TRecordTable &table = Table();
        // The table counts records from 0. With 10 records, RecNo 3 and no step past it, 10 - 3 -
        // 0 = 7 are left.
        return FDataPrintPos1 == 0 ? table.RecordCount() : table.RecordCount() - table.RecNo() - after;
    }
    case TPrintSource::Sql: {
        const qsizetype rows = SqlRowCount();
        // SQL rows count from 1. With 8 rows, row 3 and a step past it, 8 - 3 + 1 - 1 = 5 are
        // left.
        return FLabelSql.BeginPos == 0 ? rows : rows - SqlRowNo() + 1 - after;
    }
    case TPrintSource::TextFile: {
        const qsizetype lines = listTxtData.size();
        return FLabelTxtData.BeginPos == 0 ? lines : lines - FLabelTxtData.CurPos - after;
    }
    }
    return std::nullopt;
}

// Returns the least RecordsLeft among the serial numbers the texts use, or 0 when none is used.
quint64 TLabelPrint::SNGetLeftMin() const
{
    std::optional<quint64> least;
    for (const auto &sn : FSNs) {
        if (IsUseSN(sn->Name))
            Narrow(least, sn->RecordsLeft());
    }
    return least.value_or(0);
}

// Saves each source's current place. posDataSql is left untouched while the SQL source is closed.
void TLabelPrint::SaveCurPrintPos(qsizetype &posData, qsizetype &posDataSql)
{
    posData = Table().RecNo();
    if (SqlIsOpen())
        posDataSql = SqlRowNo();
    FLabelTxtData.OldPos = FLabelTxtData.CurPos;
    SaveSNs();
}

void TLabelPrint::SaveSNs()
{
    for (const auto &sn : FSNs)
        sn->SaveCur();
}

void TLabelPrint::LoadSNs()
{
    for (const auto &sn : FSNs)
        sn->LoadCur();
}

QString TLabelPrint::GetFieldValue(const QString &FieldName) const
{
    if (FieldName.isEmpty())
        return {};
    const TRecordTable &table = Table();
    const int field = table.FieldIndex(FieldName);
    // Without a current record (RecNo below 0) a field reads as empty.
    return table.RecNo() >= 0 ? table.AsString(field) : QString();
}

QString TLabelPrint::GetTxtDataFieldValue(int column) const
{
    if (listTxtData.isEmpty() || column < 0)
        return {};
    // A CurPos outside the lines is clamped, so a position past the end reads the last line.
    const qsizetype line = std::clamp<qsizetype>(FLabelTxtData.CurPos, 0, listTxtData.size() - 1);
    // Empty parts are kept, so an empty middle field stays column 1 instead of shifting the later
    // columns left.
    const QStringList fields =
        listTxtData.at(line).split(TxtDataSeparator(FLabelTxtData.Delimeter), Qt::KeepEmptyParts);
    return column < fields.size() ? fields.at(column) : QString();
}

// For the table, stamps the current record's print_time and adds one to its print_cnt between Edit
// and Post. The SQL write runs only when EnableWrite is 1.
void TLabelPrint::WriteDataToDB(bool IsData, bool IsSqlData, const QStringList &WriteParas)
{
    if (IsData) {
        TRecordTable &table = Table();
        table.Edit();
        table.SetValue(QStringLiteral("print_time"), CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        table.SetValue(QStringLiteral("print_cnt"), table.AsInteger(table.FieldIndex(QStringLiteral("print_cnt"))) + 1);
        table.Post();
    }
    if (IsSqlData && FLabelSql.EnableWrite == 1)
        SqlExecuteWrite(WriteParas);
}

// Advances every used serial number by nCnt in two passes over the same list.
void TLabelPrint::NextSN(bool &IsEnd, qint64 nCnt)
{
    IsEnd = false;
    std::vector<TLabelSN *> used;
    for (const auto &sn : FSNs) {
        if (IsUseSN(sn->Name))
            used.push_back(sn.get());
    }
    for (TLabelSN *sn : used) {
        // If any used serial number has already ended, none moves, so they all stay in step.
        if (sn->IsEnd()) {
            IsEnd = true;
            return;
        }
    }
    for (TLabelSN *sn : used) {
        // Each one still advances. IsEnd is set by a true result from NextValue or by an end
        // reached after the step.
        if (sn->NextValue(nCnt) || sn->IsEnd())
            IsEnd = true;
    }
}

void TLabelPrint::NextGUID()
{
    FLabelGuid = NewGuidText();
}

// Stops at the first item whose content check fails. It reports that item's name and reason
// through whichever out pointers are given, and returns true when every item passes.
bool TLabelPrint::CheckBarcodeErr(QString *itemName, QString *error) const
{
    for (const auto &item : FItems) {
        QString why;
        if (!item->CheckContent(&why)) {
            if (itemName)
                *itemName = item->Name();
            if (error)
                *error = why;
            return false;
        }
    }
    return true;
}

void TLabelPrint::RaiseBarcodeErr() const
{
    QString itemName, why;
    if (CheckBarcodeErr(&itemName, &why))
        return;
    // The message reads as the text, a colon and the item name, with the reason in brackets when
    // there is one.
    QString message = CurrentLang().Msg(&TGLang::sMsgBarcodeContentError) + QLatin1Char(':') + itemName;
    if (!why.isEmpty())
        message += QStringLiteral(" (") + why + QLatin1Char(')');
    throw EAppError(message);
}

void TLabelPrint::MoveSourcesNext(bool IsData, bool IsSqlData, bool IsTxtData)
{
    const std::pair<bool, TPrintSource> used[] = {
        {IsData, TPrintSource::Table}, {IsSqlData, TPrintSource::Sql}, {IsTxtData, TPrintSource::TextFile}};
    for (const auto &[isUsed, source] : used) {
        // A source that cannot step records the record it stopped on. For the table it also
        // records the row set serial, so the next run can tell whether the same rows are still
        // loaded.
        if (isUsed && MovesPerRecord(source) && !NextRecord(source)) {
            FEndedOn[SourceIndex(source)] = CurrentRecordOf(source);
            if (source == TPrintSource::Table)
                FEndedTableRows = Table().RowSetSerial();
        }
    }
}

void TLabelPrint::PositionSources(bool IsData, bool IsSqlData, bool IsTxtData)
{
    const std::pair<bool, TPrintSource> used[] = {
        {IsData, TPrintSource::Table}, {IsSqlData, TPrintSource::Sql}, {IsTxtData, TPrintSource::TextFile}};
    for (const auto &[isUsed, source] : used) {
        // A source that gives every label the same record keeps its ended state for when it
        // moves per record again; in one that moves, this run decides where it ends.
        if (!isUsed || !MovesPerRecord(source))
            continue;
        if (StartsAfterCurrent(source))
            NextRecord(source);
        // Cleared so that an end mark from an earlier run cannot make a later one skip a record.
        FEndedOn[SourceIndex(source)] = -1;
    }
    if (IsData && FDataPrintPos1 == 0 && !Table().IsEmpty())
        Table().First();
    if (IsSqlData && FLabelSql.BeginPos == 0)
        SqlMoveTo(1);
    if (IsTxtData && FLabelTxtData.BeginPos == 0)
        FLabelTxtData.CurPos = 0;
}

// A record chosen by hand is printed itself, not skipped as the last run's end.
void TLabelPrint::RecordPicked(TPrintSource source)
{
    FEndedOn[SourceIndex(source)] = -1;
}

// True only when the last run ended on the record that is still current, in the same table rows,
// in a source that moves per record and continues from its place. Example: the last run ended on
// row 4 of 5 rows, so the next run has 5 - 4 - 1 = 0 left.
bool TLabelPrint::StartsAfterCurrent(TPrintSource source) const
{
    const qsizetype ended = FEndedOn[SourceIndex(source)];
    if (ended < 0 || ended != CurrentRecordOf(source) || !MovesPerRecord(source))
        return false;
    if (source == TPrintSource::Table && FEndedTableRows != Table().RowSetSerial())
        return false;
    switch (source) {
    case TPrintSource::Table:
        return FDataPrintPos1 != 0;
    case TPrintSource::Sql:
        return FLabelSql.BeginPos != 0;
    case TPrintSource::TextFile:
        return FLabelTxtData.BeginPos != 0;
    }
    return false;
}

bool TLabelPrint::MovesPerRecord(TPrintSource source) const
{
    switch (source) {
    case TPrintSource::Table:
        // A step of 1 moves one record per label.
        return FDataMoveStep1 == 1;
    case TPrintSource::Sql:
        return FLabelSql.RecStep == 1;
    case TPrintSource::TextFile:
        return FLabelTxtData.RecStep == 1;
    }
    return false;
}

qsizetype TLabelPrint::CurrentRecordOf(TPrintSource source) const
{
    switch (source) {
    case TPrintSource::Table:
        return Table().RecNo();
    case TPrintSource::Sql:
        // SQL rows count from 1, so a row number of 0 or below means no current row.
        return SqlRowNo() > 0 ? SqlRowNo() : -1;
    case TPrintSource::TextFile:
        return listTxtData.isEmpty() ? -1 : FLabelTxtData.CurPos;
    }
    return -1;
}

bool TLabelPrint::NextRecord(TPrintSource source)
{
    switch (source) {
    case TPrintSource::Table: {
        TRecordTable &table = Table();
        // Fails without moving when there is no current record or the current one is the last.
        // With 3 records and RecNo 2, 2 + 1 >= 3 is true, so it fails.
        if (table.RecNo() < 0 || table.RecNo() + 1 >= table.RecordCount())
            return false;
        table.Next();
        return true;
    }
    case TPrintSource::Sql:
        return SqlIsOpen() && FSql->Next();
    case TPrintSource::TextFile:
        if (FLabelTxtData.CurPos + 1 >= listTxtData.size())
            return false;
        ++FLabelTxtData.CurPos;
        return true;
    }
    return false;
}

// Uses the bound table first (a load binds the file's own rows), then dmBar's table. Otherwise it
// creates, defines and opens the document's own table once and reuses it on later calls.
TRecordTable &TLabelPrint::Table() const
{
    if (FTable)
        return *FTable;
    if (dmBar)
        return dmBar->qrData;
    if (!FOwnTable) {
        FOwnTable = std::make_unique<TRecordTable>();
        DefineRecordFields(*FOwnTable);
        FOwnTable->Open();
    }
    return *FOwnTable;
}
