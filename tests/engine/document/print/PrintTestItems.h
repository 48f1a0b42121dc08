#pragma once
// Small items for the print tests. They follow the item drawing contract with plain
// QPainter calls, so the tests speak about the print loop, not about a kind's looks.
#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/render/HelperPrint.h"

// What one item printed: the page it was on, its text and the label corner it was given.
struct TPrinted {
    qint64 Page;
    QString Text;
    TFixed X, Y;
    int Turn;
    double Dx;
    double PenDx;    // MmToPrinterPixelX(1) while printing: the run's own printer
    int DeviceWidth; // width of the paint device it drew on
};
using TPrintLog = std::vector<TPrinted>;

// A text item: its box outlined and its expanded text written inside, at any quarter turn
// (the text itself stays upright). Class name "TLabelText", so placeholders count.
class TPrintTextItem : public TLabelItem {
public:
    TPrintTextItem(TLabelPrint *owner, TPrintLog *log, double l, double t, double r, double b)
        : TLabelItem(owner), FLog(log)
    {
        FLeft = TFixed::FromDouble(l);
        FTop = TFixed::FromDouble(t);
        FRight = TFixed::FromDouble(r);
        FBottom = TFixed::FromDouble(b);
        IsRegularRect = true;
    }
    QString ClassName() const override { return QStringLiteral("TLabelText"); }
    std::unique_ptr<TLabelItem> Copy() const override
    {
        auto copy = std::make_unique<TPrintTextItem>(FOwner, FLog, 0, 0, 0, 0);
        CopyBaseTo(*copy);
        return copy;
    }
    bool CheckContent(QString *error) const override
    {
        if (FTextValue != QLatin1String("bad"))
            return true;
        if (error)
            *error = QStringLiteral("cannot encode");
        return false;
    }
    void DrawSelf(QPainter &canvas, TFixed xOff, TFixed yOff, double, bool) override
    {
        const double dpi = FOwner->FDPI;
        const QRect box(MmToPixels(FLeft + xOff, dpi), MmToPixels(FTop + yOff, dpi), MmToPixels(FRight - FLeft, dpi),
                        MmToPixels(FBottom - FTop, dpi));
        canvas.fillRect(box, Qt::black);
    }
    void PrintSelf(QPainter &c, TFixed x, TFixed y, double dx, double dy) override { PrintTurned(c, x, y, dx, dy, 0); }
    void PrintSelf90(QPainter &c, TFixed x, TFixed y, double dx, double dy) override
    {
        PrintTurned(c, x, y, dx, dy, 1);
    }
    void PrintSelf180(QPainter &c, TFixed x, TFixed y, double dx, double dy) override
    {
        PrintTurned(c, x, y, dx, dy, 2);
    }
    void PrintSelf270(QPainter &c, TFixed x, TFixed y, double dx, double dy) override
    {
        PrintTurned(c, x, y, dx, dy, 3);
    }

    bool Filled = false; // paint the box black instead of writing the text
    // Runs as the item starts to print, with its text: what happens while a label prints (a
    // failure, a file going away).
    std::function<void(const QString &text)> OnPrint;

private:
    void PrintTurned(QPainter &canvas, TFixed x, TFixed y, double dx, double dy, int turn)
    {
        if (OnPrint)
            OnPrint(FTextValue);
        if (FLog)
            FLog->push_back(
                {FOwner->gPageIdx, FTextValue, x, y, turn, dx, MmToPrinterPixelX(1), canvas.device()->width()});
        TPixelRect r{MmToPixelsF(FLeft + x, dx), MmToPixelsF(FTop + y, dy), MmToPixelsF(FRight + x, dx),
                     MmToPixelsF(FBottom + y, dy)};
        RotateRectInArea(r, MmToPixelsF(FOwner->FPaperWidth, dx), MmToPixelsF(FOwner->FPaperHeight, dy), turn);
        canvas.save();
        if (Filled) {
            canvas.fillRect(r.ToQRect(), Qt::black);
        } else {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(std::max(4, std::min(r.Width(), r.Height()) / 4));
            canvas.setFont(font);
            canvas.setPen(Qt::black);
            canvas.drawText(r.ToQRect(), Qt::AlignCenter, FTextValue);
        }
        canvas.restore();
    }
    TPrintLog *FLog;
};

// A reverse-video area: whatever lies under it is inverted.
class TPrintConvertItem : public TLabelItem {
public:
    TPrintConvertItem(TLabelPrint *owner, double l, double t, double r, double b) : TLabelItem(owner)
    {
        FLeft = TFixed::FromDouble(l);
        FTop = TFixed::FromDouble(t);
        FRight = TFixed::FromDouble(r);
        FBottom = TFixed::FromDouble(b);
    }
    QString ClassName() const override { return QStringLiteral("TLabelConvert"); }
    std::unique_ptr<TLabelItem> Copy() const override
    {
        auto copy = std::make_unique<TPrintConvertItem>(FOwner, 0, 0, 0, 0);
        CopyBaseTo(*copy);
        return copy;
    }
    void PrintSelf(QPainter &canvas, TFixed x, TFixed y, double dx, double dy) override
    {
        const QRect r(MmToPixelsF(FLeft + x, dx), MmToPixelsF(FTop + y, dy), MmToPixelsF(FRight - FLeft, dx),
                      MmToPixelsF(FBottom - FTop, dy));
        canvas.save();
        canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        canvas.fillRect(r, Qt::white);
        canvas.restore();
    }
};
