#pragma once
// One label document: the paper and the labels laid out on it, the items, the parameters and
// serial numbers, the five data-source settings, the record-table print settings, the
// selection, the undo snapshots and the counters of the current print run.
//
// The class is spread over several source files by subject: LabelPrint.cpp (items and
// lists), LabelPrintFile.cpp (the label file), LabelPrintUndo.cpp (undo and redo),
// LabelPrintPlaceholders.cpp (placeholder expansion).
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/LabelSN.h"
#include "engine/document/ItemRefusal.h"
#include "engine/document/LabelItem.h"
#include "engine/document/RunMark.h"
#include "engine/document/UndoStates.h"
#include "engine/foundation/Fixed.h"
#include "engine/foundation/XmlNode.h"
#include "engine/table/RecordTable.h"

class QImage;
class TPrintSystem;
class TGLang;
class TSqlSource;
struct TPageValues;
struct TPixelRect;
using TLabelItemList = std::vector<std::unique_ptr<TLabelItem>>;

enum TSizingDirection { sdNull, sdLeft, sdTop, sdRight, sdBottom, sdLeftTop, sdLeftBottom, sdRightTop, sdRightBottom };
// The mouse cursor a corner handle asks for; the design surface maps it to the platform's.
enum class TSizingCursor { crDefault, crSizeNWSE, crSizeNESW };

// The data sources a run can go on in from their current record.
enum class TPrintSource { Table, Sql, TextFile };

// The most pixels one preview page holds.
constexpr double kMaxPreviewPixels = 64.0 * 1024 * 1024;

class TLabelPrint {
public:
    TLabelPrint();
    ~TLabelPrint();
    TLabelPrint(const TLabelPrint &) = delete;
    TLabelPrint &operator=(const TLabelPrint &) = delete;

    // ---- items ------------------------------------------------------------------------
    // Takes the item: order, name and a free position, selected and current, one snapshot.
    TLabelItem *AddItem(std::unique_ptr<TLabelItem> item);
    // Appends a copy of the item (5 mm right and down, a name of its own), one snapshot.
    TLabelItem *CopyItem(const TLabelItem *item);
    // Moves the item to ItemsRemoved (kept for undo), one snapshot.
    void DelItem(TLabelItem *item);
    void DelSelectedItem();
    void GenItemName(TLabelItem *item) const;
    void GenItemPosition(TLabelItem *item) const;
    void Sort();
    void ReOrder();
    void LevelTop();
    void LevelBottom();
    TLabelItem *GetFirstSlectedItem() const;
    int GetSelectCnt() const;
    void UpdateTextValue();
    // As UpdateTextValue, but an item whose text cannot be expanded (a record field the
    // table lacks) keeps the value it showed; the first such failure's message is returned,
    // empty when every text expanded.
    QString RefreshTextValues();
    void UpdateTextSize();
    QRectF SelectedRect() const;
    QRectF MaxItemRect() const;
    int IndexOf(const TLabelItem *item) const;
    // The prefix of generated names for an item class ("Text", "Barcode" ...).
    static QString ItemNamePrefix(const QString &className);

    // ---- selection, moving, sizing and alignment (LabelPrintLayout.cpp) ---------------
    void SelectObj(TFixed X, TFixed Y);
    void SelectObj(const QRectF &aRectF);
    void SelectObj_ctrl(const QRectF &aRectF);
    void SelectAll();
    void SelectNo();
    void SelectNext();
    void SelectLast();
    void IsInSmallRect(TFixed X, TFixed Y, bool &bInSmallRect, TSizingDirection &nDirection,
                       TSizingCursor &Cursor) const;
    void IsInSelectedItem(TFixed X, TFixed Y, bool &bInSelectedItem) const;
    void IsInNotSelectedItem(TFixed X, TFixed Y, bool &bInNotSelectedItem) const;
    void StartMoving(TFixed X, TFixed Y);
    void DoingMoving(TFixed X, TFixed Y);
    void StopMoving(TFixed X, TFixed Y);
    void Offset(TFixed offsetX, TFixed offsetY);
    void StartSizing(TFixed X, TFixed Y);
    void SizingLeftTop(TFixed X, TFixed Y);
    void SizingLeftBottom(TFixed X, TFixed Y);
    void SizingRightTop(TFixed X, TFixed Y);
    void SizingRightBottom(TFixed X, TFixed Y);
    void SizingLeft(TFixed X, TFixed Y);
    void SizingRight(TFixed X, TFixed Y);
    void SizingTop(TFixed X, TFixed Y);
    void SizingBottom(TFixed X, TFixed Y);
    void SizingRight_d(TFixed X, TFixed Y);
    void SizingBottom_d(TFixed X, TFixed Y);
    void SizingRightFont_d(TFixed X, TFixed Y);
    void SizingBottomFont_d(TFixed X, TFixed Y);
    void StopSizing();
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void AlignCenterH();
    void AlignCenterV();
    void AlignCenterH_Label();
    void AlignCenterV_Label();
    void SetSpaceH(TFixed cSpace);
    void SetSpaceV(TFixed cSpace);
    void SameWidth();
    void SameHeight();
    void SameFont();

    // ---- parameters and serial numbers ------------------------------------------------
    TLabelPara *AddPara(std::unique_ptr<TLabelPara> para);
    TLabelSN *AddSN(std::unique_ptr<TLabelSN> sn);
    void DelPara(TLabelPara *para);
    void DelSN(TLabelSN *sn);
    QString GetParaValue(const QString &ParaName) const;
    void SetParaValue(const QString &ParaName, const QString &ParaValue);
    QString GetSNValue(const QString &SNName) const;
    TLabelSN *FindSN(const QString &SNName) const;

    // ---- placeholders -----------------------------------------------------------------
    // The text as shown: every kind of placeholder the typed text uses, expanded in the
    // fixed order of kinds (see LabelPrintPlaceholders.cpp).
    QString ExpandPlaceholders(const QString &text) const;
    bool IsUseControlChar(const QString &sTxt) const;
    bool IsUseDateChar(const QString &sTxt) const;
    bool IsUseParaChar(const QString &sTxt) const;
    bool IsUseSNChar(const QString &sTxt) const;
    bool IsUseTableFieldChar(const QString &sTxt) const;
    bool IsUseSqlFieldChar(const QString &sTxt) const;
    bool IsUseSysVarChar(const QString &sTxt) const;
    bool IsUseTxtFieldChar(const QString &sTxt) const;
    QString ReplaceControlChar(const QString &sTxt) const;
    QString ReplaceDateChar(const QString &sTxt) const;
    QString ReplaceParaChar(const QString &sTxt) const;
    QString ReplaceSNChar(const QString &sTxt) const;
    QString ReplaceTableFieldChar(const QString &sTxt) const;
    QString ReplaceSqlFieldChar(const QString &sTxt) const;
    QString ReplaceSysVarChar(const QString &sTxt) const;
    QString ReplaceTxtFieldChar(const QString &sTxt) const;
    // Whether the typed text of any text or barcode item uses the kind, or that parameter or
    // serial number (its whole-value form).
    bool IsUseData() const;
    bool IsUseSqlData() const;
    bool IsUseTxtData() const;
    bool IsUsePara(const QString &ParaName) const;
    bool IsUseSN(const QString &SNName) const;
    // Whether anything in the document reads the parameter, so that removing it would change
    // a label: a placeholder of its name in a text or barcode item, whole or partial
    // ("[#%Batch,0,2%#]"), or a picture or PDF item whose file path it supplies.
    bool IsParaReferenced(const QString &ParaName) const;
    bool IsUseSNAny() const;
    // A field of the SQL source's current record; empty when there is none or anything fails.
    QString GetSqlFieldValue(const QString &FieldName) const;
    // A 0-based column of the text-file source's current line.
    QString GetTxtDataFieldValue(int column) const;
    // A field of the record table's current record; empty for an empty name.
    QString GetFieldValue(const QString &FieldName) const;

    // ---- data sources (LabelPrintData.cpp, LabelPrintSql.cpp) --------------------------
    // Tells which sources the texts use and prepares them; raises when a used one is not ready.
    void LoadAllData(bool &IsData, bool &IsSqlData, bool &IsTxtData);
    // How many records the sources that move per record and the used serial numbers still
    // allow; no value when none of them plays a part (no limit), 0 when nothing is left.
    std::optional<quint64> GetMaxRecordCnt(bool IsData, bool IsSqlData, bool IsTxtData) const;
    // The fewest records any used serial number can still print.
    quint64 SNGetLeftMin() const;
    void SaveCurPrintPos(qsizetype &posData, qsizetype &posDataSql);
    void SaveSNs();
    void LoadSNs();
    // What a print run moves on, as it is now (RunMark.h).
    TRunMark TakeRunMark() const;
    // Keeps the current record's print count and time in the mark, before a run writes them.
    void NoteRecordCount(TRunMark &mark) const;
    // Puts back what the mark holds: serial numbers, current records and lines, where runs
    // from the current record go on, and the print counts written since. The texts are the
    // caller's to make again.
    void ReturnToMark(const TRunMark &mark);
    // Prepares the SQL write-back command; the parameter names in order of appearance.
    QStringList SetSqlWritePara();
    // After one printed record: print count and time into the record table, the write-back.
    void WriteDataToDB(bool IsData, bool IsSqlData, const QStringList &WriteParas);
    // Advances the used serial numbers; IsEnd tells that one of them has reached its end.
    void NextSN(bool &IsEnd, qint64 nCnt = 1);
    void NextGUID();
    // False, naming the item and the encoder's message, when a barcode item's content does
    // not encode.
    bool CheckBarcodeErr(QString *itemName = nullptr, QString *error = nullptr) const;
    // The same check as the message a print run stops with, naming the item and why: a
    // content some barcode cannot encode, or a symbol that cannot print whole (on the dots
    // of the printer bound, once one is). Whatever puts the label out checks it first.
    void RaiseBarcodeErr() const;
    // Moves the sources that step per record on to their next record. A source on its last
    // record stays there, ended: a later run from the current record starts after it, so
    // it has nothing left instead of printing that record again (see RecordPicked).
    void MoveSourcesNext(bool IsData, bool IsSqlData, bool IsTxtData);
    // Where a run starts in each used source: the first record, or the current one (the one
    // after it when a run ended there).
    void PositionSources(bool IsData, bool IsSqlData, bool IsTxtData);
    // The user picked the source's current record (a grid click, a search match, a row of
    // the SQL dialog): a run from the current record prints it, even when a run ended there.
    // The ended state lives only in the open document, never in its file; moving the source
    // elsewhere and a run from the first record end it as well.
    void RecordPicked(TPrintSource source);
    // Whether a run from the current record of the source starts after it: the source moves
    // per record, goes on from its current record, and a run ended on that record.
    bool StartsAfterCurrent(TPrintSource source) const;
    // How many records a source that moves per record has left for a run; none for a source
    // that gives every label the same record.
    std::optional<qsizetype> SourceRecordsLeft(TPrintSource source) const;
    // The SQL source of this document (LabelPrintSql.cpp).
    TSqlSource &Sql() const;
    void OpenSqlSource(bool positionAndCheck);
    // After a run: remembers the row it stopped at in RecNo, where the next run from the
    // current row starts; with readAgain (the run wrote back) the query is read again first,
    // so the texts show the written values.
    void EndSqlRun(bool readAgain);
    bool SqlIsOpen() const;
    qsizetype SqlRowCount() const;
    qsizetype SqlRowNo() const;
    void SqlNext();
    void SqlMoveTo(qsizetype row1);
    void SqlExecuteWrite(const QStringList &WriteParas);

    // The record table this document prints from: the data module's shared table, unless
    // the document was given one of its own (a print-server request).
    TRecordTable &Table() const;
    void SetTable(TRecordTable *table) { FTable = table; }

    // ---- file -------------------------------------------------------------------------
    void SaveToXml(TXmlDocument &xml);
    void SaveToFile(const QString &_sFIleName);
    QString SaveToString();
    // Loading returns false, changing nothing, when the root is not "LablePrint". It raises,
    // changing nothing, for a file it cannot read and for a document that would hold a value
    // outside the ranges of PageValues.h, judged as loaded: with the sizes the program derives
    // (a grid's extent from its lists, auto-sized texts and label fitted, as FitToContent
    // fits them). A text naming a record field the table lacks does not stop it: the document
    // loads whole and LoadTextError holds the message.
    bool LoadFromBytes(const QByteArray &bytes);
    bool LoadFromFile(const QString &_sFIleName);
    bool LoadFromString(const QString &sContent);

    // ---- undo and redo (LabelPrintUndo.cpp) --------------------------------------------
    // A state is the document's saved form (UndoStates.h): everything the label file keeps
    // that a step of the user's can change, so an undo gives back any edit exactly. The zoom
    // and the selection are views and in no state: zooming records nothing, and an undo
    // leaves them as they are. A state equal to the one in force is not recorded again.
    void SaveCurState();
    // The same from the saved form the caller has just taken (SavedForm), so that the
    // items' forms are not written again.
    void SaveCurState(const TSavedForm &now);
    void UnDo();
    void ReDo();
    bool CanUnDo() const { return listPos > 0; }
    bool CanReDo() const { return listPos + 1 < listContent.size(); }
    // Drops every state and the removed items waiting for an undo: nothing is left to undo
    // or redo until the next state.
    void ClearUnDoList();
    // The document is handed to the user as it is now: the history starts afresh with this
    // one state, and the document is not modified. Creating and loading end with it; New
    // runs it again once it has carried the page and the printer over.
    void StartHistory();
    // What the program moved on outside any step of the user's since the state in force
    // (a print run's serial numbers and text-file line, a parameter a scan set) goes into
    // the history: every state that held what that state held takes it (TUndoList::Carry),
    // so Undo never brings a printed value back. A print run ends with it.
    void CarryIntoHistory();
    // One user action is one step. Between BeginStep and its EndStep the operations that
    // end an edit (AddItem, CopyItem, DelItem, StopMoving, StopSizing) only note that a
    // state is wanted, and the outermost EndStep records it once, so deleting many items is
    // one step. The designer's commit path compares the document itself and passes `record`
    // off. Steps nest.
    void BeginStep();
    void EndStep(bool record = true);
    // The items take the names and forms given, in that drawing order: an item found by
    // name (in Items, or brought back from ItemsRemoved) loads its form where it differs,
    // and every item not named leaves for ItemsRemoved, deselected. A restore of a saved
    // form (SavedFormRestore.h) ends with it.
    void RestoreItems(const std::vector<QString> &names, const std::vector<TItemForm> &forms);
    // Restores a state written as text: the root "LablePrint_POS" with the page values in
    // "Global" and the items in "Items" (a layout alone, Name, edges and order, restores just
    // those). The selection and the current item stay as they are (items it takes away are
    // deselected). Anything else changes nothing.
    void LoadPosFromString(const QString &sContent);
    // Each item's saved form (TLabelItem::ItemForm), in drawing order.
    std::vector<TItemForm> ItemForms() const;
    // The "Global" values as the label file writes them.
    void SaveGlobalValues(TXmlNode node) const;
    // The "Global" values of the saved form (all but the zoom and the time of the record
    // file last imported, which are no edit) and reading them back.
    void SavePageValues(TXmlNode node) const;
    void LoadPageValues(const TXmlNode &node);

    // ---- the program's own adjustments ---------------------------------------------------
    // Every auto-sized text fits its glyphs and an auto-sized label its items. True when a
    // size changed. No edit of the user's: loading runs it before the first state, and the
    // designer when its window comes back. The file keeps the sizes it holds until the user
    // saves.
    bool FitToContent();
    // An auto-sized label follows its items' extent; true when the label's size changed.
    bool FitLabelToItems();

    // ---- printing and drawing ----
    // (LabelPrintPrint.cpp: the print loop and the preview; LabelPrintDraw.cpp: drawing.)
    // Prints CntRecord records in CntRepeat copies each on the document's printer; counts
    // below 1 count as 1. IsUseSystemCopy lets the printer make the copies (one label a
    // page). Raises EAppError with the message of what stopped the run, also when nothing
    // would print. Without a print system the process's current one is used.
    // The run counts exactly the labels of a job the print system accepted (PrintedLabels):
    // a run that stops part way sends and counts the labels drawn before the stop; a job the
    // print system refuses or drops, or one that would hold a label the run could not count
    // (its write-back failed, its drawing failed), counts nothing: serial numbers, records,
    // print counts, the text file's line and the write-backs are as before the run.
    // A page holds exactly one label: the printer may then make a record's copies itself.
    bool OneLabelPerPage() const { return FColumnCount * FRowCount == 1; }
    void Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy);
    // The records such a run prints (at least 1, no more than the sources and serial numbers
    // have left), after the checks every run makes before its first label: raises what Print
    // would raise there, so a preview and a print give one reason.
    qint64 RunRecordCount(int CntRepeat, int CntRecord);
    void Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy, TPrintSystem &printers);
    // Renders page idxPage (from 0) of such a run into bit at the printer's resolution (lower
    // for a page past kMaxPreviewPixels); the data sources and serial numbers are as before
    // afterwards, also after a failure.
    void Preview(int CntRepeat, int CntRecord, QImage &bit, qint64 idxPage);
    void Preview(int CntRepeat, int CntRecord, QImage &bit, qint64 idxPage, TPrintSystem &printers);
    // One label's frame at (xOff, yOff) on the paper, turned by Angle within the paper.
    void PrintLabelRectangle(QPainter &Canvas, TFixed xOff, TFixed yOff, int Angle, double dx, double dy) const;
    // The label and its items on the design surface, its corner at (xOff, yOff) mm. With a
    // visible area (mm from the label's corner) items that cannot reach it are skipped: the
    // surface renders only what is exposed, and a large label has most items elsewhere.
    // Never raises: an item that cannot draw (or whose drawing fails) shows why in its
    // rectangle, or, given `refusals`, is listed there for the caller to show (the surface
    // writes the reasons at the screen's own size over the drawing it stretches, beside the
    // item where they do not fit in it).
    void DrawSelf(QPainter &Canvas, double zoom, double xOff, double yOff, const QRectF &visibleMm = QRectF(),
                  QList<TItemRefusal> *refusals = nullptr);
    // Appends to `refusals` the items that can reach `areaMm` but not `drawnMm` (mm from the
    // label's corner; a null `drawnMm` skips none) and would not draw, with why, without
    // drawing them: a view that writes a reason beside its item learns of the notes that
    // reach into what it paints from items outside it. Never raises.
    void ListRefusals(const QRectF &areaMm, const QRectF &drawnMm, QList<TItemRefusal> &refusals) const;
    void DrawSelectRect(QPainter &Canvas, double zoom, double xOff, double yOff) const;
    // An item's rectangle in the pixels of the design surface's drawing at zoom 1, the
    // label's offset included: where the surface shows why the item cannot draw.
    QRectF ItemPixelRect(const TLabelItem &item) const;
    // The label alone for a picture of it, 4 x zoom pixels per millimetre; an item that
    // cannot draw shows why, as on the design surface.
    void DrawSelf2Bit(QPainter &Canvas, double zoom);
    // Writes the symbol of the first two-dimensional barcode item as a metafile.
    void Draw2D2Meta(const QString &sFile) const;
    // Regenerate the bitmaps of picture and PDF items for the screen, or for a printer of
    // dx pixels per millimetre (once per run, never per label).
    void UpdatePicBits();
    void UpdatePicBitsP(double dx);
    static std::array<TPixelRect, 4> CornerHandleRects(const TPixelRect &rect, int a, int b);
    static void DrawSelectionFrame(QPainter &canvas, const TPixelRect &rect, int a, int b);
    // Raises EAppError, naming the first value, when the dots per inch, a paper or label
    // size, an offset, a gap or the rows and columns lie outside what a print can use
    // (the ranges are in PageValues.h).
    void CheckPageValues() const;
    // True while a label file is being read: item texts are expanded once, after the read.
    bool IsReadingFile() const { return FReadingFile; }

    // ---- fields -----------------------------------------------------------------------
    int FPaperIndex = 0;
    TFixed FPaperWidth = TFixed::FromInt(50);
    TFixed FPaperHeight = TFixed::FromInt(24);
    TFixed FWidth = TFixed::FromInt(50);
    TFixed FHeight = TFixed::FromInt(24);
    int FRowCount = 1;
    int FColumnCount = 1;
    TFixed FTop;
    TFixed FLeft;
    TFixed FColumnMargin;
    TFixed FRowMargin;
    TLabelItemList FItems;
    std::vector<std::unique_ptr<TLabelPara>> FParas;
    std::vector<std::unique_ptr<TLabelSN>> FSNs;
    int FRotateAngle = 0;
    bool FIsDefPrinter = true;
    QString FPrinterName;
    bool FIsLock = false;
    bool FIsPrintRect = false;
    TLabelSql FLabelSql;
    TLabelTxtData FLabelTxtData;
    int FDataPrintOnce1 = 0;
    int FDataMoveStep1 = 1;
    int FDataPrintPos1 = 0;
    QString FdataImportFile1;
    bool FdataAutoImport1 = false;
    bool FdataIgnoreFirsLine1 = false;
    double FdataLastModiDate1 = 0; // a day number, as the import window keeps it
    bool FSettingChanged = false;
    TLabelScanSet FLabelScanSet;
    TLabelSearchSet FLabelSearchSet;
    bool FIsLockRepeatCnt = false;
    TLabelBatchGenNoRepeat FLabelBatchGenNoRepeat;
    mutable QString FLabelGuid; // made on first use by the GUID placeholder
    bool FAutoHeight = false;
    bool FAutoWidth = false;
    int FDPI = 300;
    int FzoomRate = 100;

    bool IsMoving = false;
    TLabelItem *CurPrintItem = nullptr;
    int listPos = -1;
    TUndoList listContent;
    TLabelItemList ItemsRemoved;
    bool IsModified = false;
    // The message of a text the last load could not expand (a record field the table
    // lacks); empty when every text expanded. Print and Preview raise it again while the
    // field is missing.
    QString LoadTextError;
    QStringList listTxtData;
    qint64 gDataCnt = 1, gDataIdx = 1, gRepeatCnt = 1, gRepeatIdx = 1, gPageCnt = 1, gPageIdx = 1;
    // The labels, copies included, the last print run counted: those of its job the print
    // system accepted; 0 when the run failed before its job was sent or the job was refused.
    // Whoever saves after a failed run saves only when it is above 0.
    qint64 PrintedLabels = 0;
    bool IsNeedRedraw = false;
    // The expanded text of the linear barcode item marked as the check field, as the last
    // print run wrote it (the scan modes compare scanned codes with it).
    QString CheckItemStr;

private:
    enum { kSizeWidth = 1, kSizeHeight = 2, kSizeFont = 4 };
    void SelectNeighbour(int step);
    // Every selected item takes the sizing and is told what changed.
    void SizeSelected(void (TLabelItem::*sizing)(TFixed, TFixed), int changes, TFixed X, TFixed Y);
    void LoadFromXml(const TXmlNode &root);
    void RecordState(TSavedForm state);
    // The item of that name, an item waiting in ItemsRemoved brought back to the end of
    // Items; null when neither list has it. Then every item no name in `named` names leaves
    // for ItemsRemoved, deselected, and the items are sorted by their restored orders
    // (numbered afresh with `renumber`).
    TLabelItem *ItemForState(const QString &name);
    void KeepOnlyNamed(const QSet<QString> &named, bool renumber);
    int FOpenSteps = 0;
    bool FStepWanted = false;
    bool FReadingFile = false;
    TRecordTable *FTable = nullptr;
    mutable std::unique_ptr<TRecordTable> FOwnTable;
    mutable std::unique_ptr<TSqlSource> FSql;
    bool NameInUse(const QString &name) const;
    // The current record of a source (from 0; SQL rows from 1); -1 when it has none.
    qsizetype CurrentRecordOf(TPrintSource source) const;
    // Whether the source moves on after each record, rather than giving every label the same.
    bool MovesPerRecord(TPrintSource source) const;
    // Makes the next record of a source current; false, moving nothing, on its last record.
    bool NextRecord(TPrintSource source);
    // Per source, the record a run that moved on ended on; -1 when none did. For the record
    // table, also its rows then: replaced rows end the state.
    std::array<qsizetype, 3> FEndedOn{-1, -1, -1};
    quint64 FEndedTableRows = 0;
};

// Undo keeps at most this many snapshots.
constexpr int kMaxUndoSnapshots = 50;

// The document's saved form as it is now (UndoStates.h); RestoreSavedForm
// (SavedFormRestore.h) puts it back.
TSavedForm SavedForm(const TLabelPrint &document);

// The lines of a text file read by its byte-order mark, else as UTF-8 when it is UTF-8, else in
// the ANSI code page; a last line break does not make an empty last line. Raises EAppError
// when the file cannot be read or holds a byte that is not text in its encoding.
QStringList ReadTextLines(const QString &fileName);
// A text-file source's message (`&TGLang::sMsgTextFileNotExist`) naming its file: the text, a
// colon and the path, a blank between them except after Chinese.
QString TextFileMessage(QString TGLang::*message, const QString &fileName);
