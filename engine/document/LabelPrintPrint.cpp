// The print loop and the preview of a label document. Every print of the program, from the
// designer, the data windows, the scan modes and the print server, goes through Print;
// every preview page through Preview. Both fill pages row by row, each row left to right,
// and move the data sources on after a record's last copy.
//
// A run that cannot print what it was asked for says so: a used-up serial number, a source
// with nothing left, a layout without labels and a content that a barcode cannot encode
// all stop the run with a message instead of an empty job or blank symbols.
#include "engine/document/LabelPrint.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <exception>
#include <functional>

#include "engine/binding/SqlSource.h"
#include "engine/document/DocumentTexts.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/render/HelperPrint.h"
#include "platform/AppError.h"
#include "platform/print/PrintDevice.h"

namespace {

struct TRunSources {
    bool IsData = false;
    bool IsSqlData = false;
    bool IsTxtData = false;
};

// The validated size of a run: copies per record, records, labels per page.
struct TRunCounts {
    qint64 Repeat = 1;
    qint64 Records = 1;
    qint64 PerPage = 1;
    qint64 Total() const { return Records * Repeat; }
};

qint64 CeilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

// Why a run has nothing left: a used-up serial number, or a source that goes on from a record
// at or past its end (a run ended on its last record, or a text file's stored line beyond
// the lines the file holds now). The sources are not empty here: LoadAllData refused those.
QString NothingLeftMessage(const TLabelPrint &doc, const TRunSources &src)
{
    const TGLang &lang = CurrentLang();
    if (doc.IsUseSNAny() && doc.SNGetLeftMin() == 0) {
        for (const auto &sn : doc.FSNs) {
            if (doc.IsUseSN(sn->Name) && sn->RecordsLeft() == 0)
                return sn->NothingLeftMessage();
        }
        return lang.Msg(&TGLang::sMsgSnEnd);
    }
    const auto usedUp = [&doc](bool used, TPrintSource source) {
        return used && doc.SourceRecordsLeft(source).value_or(1) <= 0;
    };
    if (usedUp(src.IsData, TPrintSource::Table) || usedUp(src.IsSqlData, TPrintSource::Sql))
        return TDocumentTexts::Current().sMsgAllRecordsPrinted;
    if (usedUp(src.IsTxtData, TPrintSource::TextFile))
        return lang.Msg(&TGLang::sMsgTextFilePrintComplete);
    return lang.Msg(&TGLang::sMsgNoData);
}

// Opens the sources the texts use and sizes the run. Counts below 1 count as 1 (the
// counts are whole ints, so labels and pages fit in 64 bits); a run the sources or the
// serial numbers leave nothing for is refused rather than printed as an empty job.
TRunCounts PrepareRun(TLabelPrint &doc, int CntRepeat, int CntRecord, TRunSources &src)
{
    // Values set since the load (the paper window, a print-server request) are held to the
    // same ranges as a file's.
    doc.CheckPageValues();
    // A text naming a record field the table lacks refuses the run with the message the
    // load reported, whatever the sources would say and before any of them is opened.
    for (const auto &item : doc.FItems)
        doc.ReplaceTableFieldChar(item->Text());
    doc.LoadAllData(src.IsData, src.IsSqlData, src.IsTxtData);
    if (doc.FRowCount < 1 || doc.FColumnCount < 1)
        throw EAppError(TDocumentTexts::Current().sMsgNoLabelOnPage.arg(doc.FRowCount).arg(doc.FColumnCount));
    TRunCounts counts;
    counts.Repeat = std::max(CntRepeat, 1);
    counts.Records = std::max(CntRecord, 1);
    counts.PerPage = static_cast<qint64>(doc.FRowCount) * doc.FColumnCount;
    if (const std::optional<quint64> cap = doc.GetMaxRecordCnt(src.IsData, src.IsSqlData, src.IsTxtData)) {
        if (*cap == 0)
            throw EAppError(NothingLeftMessage(doc, src));
        if (static_cast<quint64>(counts.Records) > *cap)
            counts.Records = static_cast<qint64>(*cap);
    }
    return counts;
}

// The checks every record passes before its first label: a record already printed (when
// the document prints each record once), a content some barcode cannot encode and a
// picture or PDF page that cannot be read.
void CheckRecord(TLabelPrint &doc, const TRunSources &src, bool printOnce)
{
    const TGLang &lang = CurrentLang();
    if (printOnce && src.IsData && doc.FDataPrintOnce1 == 1) {
        const TRecordTable &table = doc.Table();
        const int field = table.FindField(QStringLiteral("print_cnt"));
        if (field >= 0 && table.RecNo() >= 0 && table.AsInteger(field) > 0)
            throw EAppError(lang.Msg(&TGLang::sMsgRecPrinted));
    }
    doc.RaiseBarcodeErr();
    for (const auto &item : doc.FItems)
        item->PrepareToPrint();
}

// The progress of a run: labels out so far and whether the serial numbers ran out.
struct TRunProgress {
    qint64 Printed = 0;
    bool SnEnd = false;
    // A label is drawn and not yet counted: a job that holds it must not be sent.
    bool Uncounted = false;
    // Printing keeps here the print counts it writes, to give them back (the preview writes
    // none).
    TRunMark *Mark = nullptr;
};

// The finished record into the record table and the database. A write-back the database
// refuses names the row and the database's reason.
void WriteRecordBack(TLabelPrint &doc, const TRunSources &src, const QStringList &writeParas, TRunMark *mark)
{
    if (src.IsData && mark)
        doc.NoteRecordCount(*mark);
    doc.WriteDataToDB(src.IsData, false, writeParas);
    if (!src.IsSqlData || doc.FLabelSql.EnableWrite != 1)
        return;
    try {
        doc.SqlExecuteWrite(writeParas);
    } catch (const EAppError &e) {
        throw EAppError(TDocumentTexts::Current().sMsgWriteBackFailed.arg(
            QString::number(doc.SqlRowNo()), doc.Sql().WriteKey().join(QStringLiteral(", ")), e.Message()));
    }
}

// After each label: counts it (`labels` labels when the driver makes the copies) and, once
// its record has all its copies, moves every source on to the next record. Only printing
// writes the finished record back; the preview passes no fields (`writeParas` null). True
// when the run is over.
bool FinishLabel(TLabelPrint &doc, const TRunSources &src, qint64 repeat, qint64 total, qint64 labels, bool labelTexts,
                 bool printOnce, const QStringList *writeParas, TRunProgress &run)
{
    run.Printed += labels;
    ++doc.gRepeatIdx;
    if (run.Printed % repeat != 0) {
        run.Uncounted = false;
        if (labelTexts)
            doc.UpdateTextSize();
        return false;
    }
    ++doc.gDataIdx;
    doc.gRepeatIdx = 1;
    if (writeParas)
        WriteRecordBack(doc, src, *writeParas, run.Mark);
    doc.NextSN(run.SnEnd);
    doc.MoveSourcesNext(src.IsData, src.IsSqlData, src.IsTxtData);
    // Counted: what fails from here on belongs to the next record.
    run.Uncounted = false;
    doc.NextGUID();
    doc.UpdateTextSize();
    const bool done = run.Printed >= total || run.SnEnd;
    if (!done)
        CheckRecord(doc, src, printOnce);
    return done;
}

// Texts that show the copy or page number must be recomputed per label to be right;
// every other text changes only with the record.
bool UsesLabelCounters(const TLabelPrint &doc)
{
    for (const auto &item : doc.FItems) {
        const QString &text = item->Text();
        if (text.contains(QLatin1String("[#<RepeatIdx>#]")) || text.contains(QLatin1String("[#<PageIdx>#]")))
            return true;
    }
    return false;
}

// A reverse-video area inverts what lies under it, which a vector printer cannot do.
bool NeedsRaster(const TLabelPrint &doc)
{
    for (const auto &item : doc.FItems) {
        if (item->ClassName() == QLatin1String("TLabelConvert"))
            return true;
    }
    return false;
}

// The installed printer a document prints on: the one it names (without regard to case),
// else the system's default, else the first installed one. With keepLast (the preview) a
// document that asks for no particular printer and no default stays on the one selected
// last.
QString ChoosePrinter(const TLabelPrint &doc, const TPrintSystem &printers, bool keepLast)
{
    QString name;
    if (!doc.FIsDefPrinter && !doc.FPrinterName.isEmpty()) {
        name = FindPrinterName(printers, doc.FPrinterName);
        if (name.isEmpty())
            throw EAppError(CurrentLang().Msg(&TGLang::sMsgPrinterNotExist));
    } else if (keepLast && !doc.FIsDefPrinter && !SelectedPrinterName().isEmpty()) {
        name = FindPrinterName(printers, SelectedPrinterName());
    }
    if (name.isEmpty())
        name = printers.DefaultPrinterName();
    if (name.isEmpty())
        name = printers.PrinterNames().value(0);
    if (name.isEmpty())
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgPrinterNotExist));
    SetSelectedPrinterName(name);
    return name;
}

// The corner of the label in column c and row r on the unturned paper.
TFixed LabelX(const TLabelPrint &doc, int c)
{
    return TFixed::FromRaw(c * (doc.FWidth + doc.FColumnMargin).raw) + doc.FLeft;
}

TFixed LabelY(const TLabelPrint &doc, int r)
{
    return TFixed::FromRaw(r * (doc.FHeight + doc.FRowMargin).raw) + doc.FTop;
}

// The label's area on the paper in device pixels, turned with the label.
TPixelRect LabelArea(const TLabelPrint &doc, TFixed x, TFixed y, int angle, double dx, double dy)
{
    TPixelRectF area{static_cast<float>(x.ToDouble() * dx), static_cast<float>(y.ToDouble() * dy),
                     static_cast<float>((x + doc.FWidth).ToDouble() * dx),
                     static_cast<float>((y + doc.FHeight).ToDouble() * dy)};
    RotateRectFInArea(area, angle, static_cast<float>(doc.FPaperWidth.ToDouble() * dx),
                      static_cast<float>(doc.FPaperHeight.ToDouble() * dy));
    return {static_cast<int>(RoundHalfEven(area.Left)), static_cast<int>(RoundHalfEven(area.Top)),
            static_cast<int>(RoundHalfEven(area.Right)), static_cast<int>(RoundHalfEven(area.Bottom))};
}

void PrintItems(TLabelPrint &doc, QPainter &canvas, TFixed x, TFixed y, double dx, double dy)
{
    for (const auto &item : doc.FItems) {
        switch (doc.FRotateAngle) {
        case 1:
            item->PrintSelf90(canvas, x, y, dx, dy);
            break;
        case 2:
            item->PrintSelf180(canvas, x, y, dx, dy);
            break;
        case 3:
            item->PrintSelf270(canvas, x, y, dx, dy);
            break;
        default:
            item->PrintSelf(canvas, x, y, dx, dy);
            break;
        }
    }
}

// One label: its frame when asked for, then every item in list order. Items draw as
// vectors; a label that needs raster operations is composed in an image at the device's
// resolution and placed as one picture, so it prints as the preview shows it.
void DrawLabel(TLabelPrint &doc, QPainter &canvas, TFixed x, TFixed y, double dx, double dy, bool frame, bool raster)
{
    if (!raster) {
        if (frame)
            doc.PrintLabelRectangle(canvas, x, y, doc.FRotateAngle, dx, dy);
        PrintItems(doc, canvas, x, y, dx, dy);
        return;
    }
    const TPixelRect area = LabelArea(doc, x, y, doc.FRotateAngle, dx, dy);
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-area.Left, -area.Top);
        if (frame)
            doc.PrintLabelRectangle(painter, x, y, doc.FRotateAngle, dx, dy);
        PrintItems(doc, painter, x, y, dx, dy);
    }
    canvas.drawImage(QPoint(area.Left, area.Top), image);
}

// Runs a routine when the scope ends, however it ends; what it raises is dropped, so that
// it never hides the error that ended the scope.
class TFinally {
public:
    explicit TFinally(std::function<void()> action) : FAction(std::move(action)) {}
    ~TFinally()
    {
        try {
            FAction();
        } catch (...) {
        }
    }
    TFinally(const TFinally &) = delete;
    TFinally &operator=(const TFinally &) = delete;

private:
    std::function<void()> FAction;
};

// Raises `why` again; an EAppError with its message as `wrap` gives it.
[[noreturn]] void RethrowWrapped(const std::exception_ptr &why, const std::function<QString(const QString &)> &wrap)
{
    try {
        std::rethrow_exception(why);
    } catch (const EAppError &e) {
        throw EAppError(wrap(e.Message()));
    }
}

} // namespace

void TLabelPrint::Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy)
{
    const std::shared_ptr<TPrintSystem> printers = CurrentPrintSystem();
    Print(CntRepeat, CntRecord, IsUseSystemCopy, *printers);
}

void TLabelPrint::Print(int CntRepeat, int CntRecord, bool IsUseSystemCopy, TPrintSystem &printers)
{
    PrintedLabels = 0;
    // What the run moves on, however it ends, is no step of the user's: no Undo brings a
    // printed serial number or line back.
    TFinally carry([this] { CarryIntoHistory(); });
    // What can be refused before a printer is opened is refused before: a run that prints
    // nothing opens none. What depends on the printer's dots is checked once it is open.
    TPrinterPendingScope pending;
    TRunSources src;
    const TRunCounts counts = PrepareRun(*this, CntRepeat, CntRecord, src);
    // The run counts exactly the labels of a job the print system took; a job it did not take
    // gives back all the run moved on.
    TRunMark mark = TakeRunMark();
    PositionSources(src.IsData, src.IsSqlData, src.IsTxtData);
    // However the run ends, once its job has ended: the next run from the current row goes
    // on where this one stopped, and the texts show what the write-back wrote.
    TFinally endSql([this, &src] {
        if (src.IsSqlData)
            EndSqlRun(FLabelSql.EnableWrite == 1);
    });
    // The write-backs are one transaction, kept only with a job the print system took.
    const bool writeBack = src.IsSqlData && FLabelSql.EnableWrite == 1;
    bool writesKept = false;
    TFinally dropWrites([this, writeBack, &writesKept] {
        if (writeBack && !writesKept)
            Sql().RollbackWrites();
    });
    if (writeBack)
        Sql().BeginWrites();

    // The counters are set before the first texts are made, so the first record shows
    // the run's counts and not the last run's.
    gDataCnt = counts.Records;
    gDataIdx = 1;
    gRepeatCnt = counts.Repeat;
    gRepeatIdx = 1;
    gPageCnt = CeilDiv(IsUseSystemCopy ? counts.Records : counts.Total(), counts.PerPage);
    gPageIdx = 1;
    NextGUID();
    UpdateTextSize();
    CheckRecord(*this, src, true);
    QStringList writeParas;
    if (writeBack)
        writeParas = SetSqlWritePara();

    const std::unique_ptr<TPrintDevice> device = printers.Open(ChoosePrinter(*this, printers, false));
    TCurrentPrinterScope current(*device);
    RaiseBarcodeErr();
    const TUserPaper paper = UserPaperFor(FPaperWidth, FPaperHeight, FRotateAngle, device->ModelNames());
    SetPrinterUserPaper(paper.Width, paper.Length, paper.Orientation);
    device->SetTitle(PrintJobTitle(CurrentDateTime()));

    // A driver that cannot make copies gets each copy as a page of its own.
    const bool systemCopies = IsUseSystemCopy && device->SupportsMultipleCopies();
    if (systemCopies != IsUseSystemCopy) {
        gPageCnt = CeilDiv(counts.Total(), counts.PerPage);
        UpdateTextSize();
        CheckRecord(*this, src, false);
    }
    device->SetCopies(systemCopies ? static_cast<int>(counts.Repeat) : 1);

    const double dx = MmToPrinterPixelX(1);
    const double dy = MmToPrinterPixelY(1);
    UpdatePicBitsP(dx);
    const bool labelTexts = UsesLabelCounters(*this);
    const bool raster = NeedsRaster(*this);
    const qint64 total = counts.Total();

    TRunProgress run;
    run.Mark = &mark;
    // A page the printer did not start drops the whole job.
    bool jobDropped = false;
    std::exception_ptr stop;
    QPainter &canvas = device->BeginDoc();
    try {
        bool done = false;
        for (qint64 page = 1; page <= gPageCnt && !done; ++page) {
            for (int r = 0; r < FRowCount && !done; ++r) {
                for (int c = 0; c < FColumnCount && !done; ++c) {
                    run.Uncounted = true;
                    DrawLabel(*this, canvas, LabelX(*this, c), LabelY(*this, r), dx, dy, FIsPrintRect, raster);
                    done = FinishLabel(*this, src, counts.Repeat, total, systemCopies ? counts.Repeat : 1, labelTexts,
                                       true, &writeParas, run);
                }
            }
            if (!done) {
                ++gPageIdx;
                if (page < gPageCnt) {
                    jobDropped = true;
                    device->NewPage();
                    jobDropped = false;
                    if (labelTexts)
                        UpdateTextSize();
                }
            }
        }
    } catch (...) {
        stop = std::current_exception();
    }

    // A job holding a label that is not counted, or one the printer dropped, is not sent, and
    // a job the print system refuses is not printed: either way the run counts nothing, and
    // its write-backs are rolled back as the scope ends. The printer's own message says that
    // nothing printed; a stop of the run's own is told so.
    const TDocumentTexts texts = TDocumentTexts::Current();
    const auto countNothing = [&](std::exception_ptr why, bool printersWord) {
        try {
            device->Abort();
        } catch (...) {
        }
        ReturnToMark(mark);
        // The texts show the records given back; what stopped the run is what the user hears.
        try {
            UpdateTextSize();
        } catch (...) {
        }
        if (printersWord)
            std::rethrow_exception(why);
        RethrowWrapped(why, [&texts](const QString &message) { return texts.sMsgNothingCounted.arg(message); });
    };
    if (stop && jobDropped)
        countNothing(stop, true);
    if (stop && run.Uncounted)
        countNothing(stop, false);
    try {
        device->EndDoc();
    } catch (...) {
        countNothing(std::current_exception(), true);
    }
    PrintedLabels = run.Printed;
    if (writeBack) {
        writesKept = true;
        try {
            Sql().CommitWrites();
        } catch (...) {
            RethrowWrapped(std::current_exception(),
                           [&texts](const QString &message) { return texts.sMsgWriteBackNotKept.arg(message); });
        }
    }
    // Stopped part way: what printed is counted, and the message says where the run stopped.
    if (stop) {
        RethrowWrapped(stop, [&](const QString &message) {
            return texts.sMsgRunStoppedAt.arg(message, QString::number(gDataIdx), QString::number(gDataCnt));
        });
    }
}

qint64 TLabelPrint::RunRecordCount(int CntRepeat, int CntRecord)
{
    TRunSources src;
    return PrepareRun(*this, CntRepeat, CntRecord, src).Records;
}

void TLabelPrint::Preview(int CntRepeat, int CntRecord, QImage &bit, qint64 idxPage)
{
    const std::shared_ptr<TPrintSystem> printers = CurrentPrintSystem();
    Preview(CntRepeat, CntRecord, bit, idxPage, *printers);
}

void TLabelPrint::Preview(int CntRepeat, int CntRecord, QImage &bit, qint64 idxPage, TPrintSystem &printers)
{
    // Looking is no edit: what the previewed records do to the document (the texts fitted
    // to them, a serial number's alphabet filled in as it steps) is put back as it was.
    struct TItemEdges {
        TFixed left, top, right, bottom;
    };
    std::vector<TItemEdges> edges;
    for (const auto &item : FItems)
        edges.push_back({item->Left(), item->Top(), item->Right(), item->Bottom()});
    std::vector<QString> alphabets;
    for (const auto &sn : FSNs)
        alphabets.push_back(sn->CharsUsed);
    TFinally putBack([this, &edges, &alphabets] {
        for (size_t i = 0; i < FItems.size() && i < edges.size(); ++i) {
            FItems[i]->SetLeft(edges[i].left);
            FItems[i]->SetTop(edges[i].top);
            FItems[i]->SetRight(edges[i].right);
            FItems[i]->SetBottom(edges[i].bottom);
        }
        for (size_t i = 0; i < FSNs.size() && i < alphabets.size(); ++i)
            FSNs[i]->CharsUsed = alphabets[i];
    });
    // As in printing: refused before a printer is opened where that can be known.
    TPrinterPendingScope pending;
    TRunSources src;
    const TRunCounts counts = PrepareRun(*this, CntRepeat, CntRecord, src);

    const TRunMark mark = TakeRunMark();
    TFinally restore([this, &mark] {
        ReturnToMark(mark);
        // The design surface shows the current record again, not the previewed one.
        UpdateTextValue();
    });
    PositionSources(src.IsData, src.IsSqlData, src.IsTxtData);

    const qint64 total = counts.Total();
    gDataCnt = counts.Records;
    gRepeatCnt = counts.Repeat;
    gPageCnt = CeilDiv(total, counts.PerPage);
    idxPage = std::clamp<qint64>(idxPage, 0, gPageCnt);
    gPageIdx = idxPage + 1;
    qint64 printed = idxPage * counts.PerPage;
    gDataIdx = printed / counts.Repeat + 1;
    gRepeatIdx = printed % counts.Repeat + 1;

    bool snEnd = false;
    if (gDataIdx > 1) {
        NextSN(snEnd, gDataIdx - 1);
        for (qint64 i = 1; i < gDataIdx; ++i)
            MoveSourcesNext(src.IsData, src.IsSqlData, src.IsTxtData);
    }
    NextGUID();
    UpdateTextSize();
    CheckRecord(*this, src, false);

    const std::unique_ptr<TPrintDevice> device = printers.Open(ChoosePrinter(*this, printers, true));
    TCurrentPrinterScope current(*device);
    RaiseBarcodeErr();
    double r = PrinterDpiX() / 25.4;
    const bool turned = FRotateAngle == 1 || FRotateAngle == 3;
    const TFixed pageAcross = turned ? FPaperHeight : FPaperWidth;
    const TFixed pageDown = turned ? FPaperWidth : FPaperHeight;
    // A long roll at a fine printer's resolution would not fit in memory: such a page is
    // rendered at a lower resolution, the whole page still on it.
    const double pixels = pageAcross.ToDouble() * r * pageDown.ToDouble() * r;
    if (pixels > kMaxPreviewPixels)
        r *= std::sqrt(kMaxPreviewPixels / pixels);
    int across = MmToPixelsF(pageAcross, r);
    int down = MmToPixelsF(pageDown, r);
    // Rounding to whole pixels may still step over the cap.
    while (double(across) * down > kMaxPreviewPixels) {
        r *= 0.999;
        across = MmToPixelsF(pageAcross, r);
        down = MmToPixelsF(pageDown, r);
    }
    bit = QImage(std::max(across, 1), std::max(down, 1), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(RoundHalfEven(r * 1000));
    bit.setDotsPerMeterX(dotsPerMeter);
    bit.setDotsPerMeterY(dotsPerMeter);
    UpdatePicBitsP(r);

    QPainter canvas(&bit);
    canvas.fillRect(bit.rect(), QColor(192, 192, 192));
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(0, 0, bit.width() - 1, bit.height() - 1));

    const bool labelTexts = UsesLabelCounters(*this);
    const bool raster = NeedsRaster(*this);
    TRunProgress run{printed, snEnd};
    bool done = run.Printed >= total || run.SnEnd;
    for (int row = 0; row < FRowCount && !done; ++row) {
        for (int c = 0; c < FColumnCount && !done; ++c) {
            DrawLabel(*this, canvas, LabelX(*this, c), LabelY(*this, row), r, r, true, raster);
            // The record after the page's last label belongs to the next page: a content of it
            // that cannot print refuses that page, never this one.
            const bool lastOnPage = row == FRowCount - 1 && c == FColumnCount - 1;
            done = lastOnPage || FinishLabel(*this, src, counts.Repeat, total, 1, labelTexts, false, nullptr, run);
        }
    }
}
